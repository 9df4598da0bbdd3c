#pragma once
// A capsule that walks: Move(motion) sweeps it through the world, slides
// along walls, climbs ledges up to `stepOffset`, treats slopes steeper than
// `slopeLimit` as walls and keeps to the ground when walking down steps and
// slopes. It is a collider too (rays, triggers and rigid bodies see it), it
// stays upright whatever its object's rotation, and rigid bodies never push
// it. It keeps `skinWidth` between itself and what it touches.

#include "platform/physics/collider.h"

namespace engine {

enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

class CharacterController final : public Collider {
public:
    // Moves by `motion` (world units) and reports what it touched.
    CollisionFlags Move(Vec3 motion);

    // The last Move ended on walkable ground.
    bool isGrounded() const { return HasFlag(flags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }
    // What the last Move achieved, per second of that frame.
    Vec3 velocity() const { return velocity_; }

    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float s) { stepOffset_ = std::max(0.0f, s); }
    // Degrees from the horizontal.
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees) { slopeLimit_ = std::clamp(degrees, 0.0f, 90.0f); }
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float w) { skinWidth_ = std::max(0.001f, w); }

    WorldShape ComputeWorldShape() const override;

    static void Reflect(Fields<CharacterController>& f) {
        f("center", &CharacterController::center_)("radius", &CharacterController::radius_)(
            "height", &CharacterController::height_)("stepOffset", &CharacterController::stepOffset_)(
            "slopeLimit", &CharacterController::slopeLimit_)("skinWidth", &CharacterController::skinWidth_);
    }

protected:
    void OnEnable() override;

private:
    bool Walkable(Vec3 normal) const;
    // Whether a contact at `point` holds the capsule centred at `center` up.
    bool Footing(Vec3 center, Vec3 point, Vec3 normal) const;
    // The passes of a move, on the capsule's centre. Slide collides and
    // slides from `pos`; StepOver does the same raised over a ledge (false
    // when no step fits); MoveVertically rises or settles.
    Vec3 Slide(Vec3 pos, Vec3 motion, bool horizontal, CollisionFlags& flags) const;
    bool StepOver(Vec3 pos, Vec3 motion, Vec3& out, CollisionFlags& flags) const;
    Vec3 MoveVertically(Vec3 pos, float dy, bool snap, CollisionFlags& flags) const;

    float radius_ = 0.5f;
    float height_ = 2;
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45;
    float skinWidth_ = 0.02f;
    CollisionFlags flags_ = CollisionFlags::None;
    Vec3 velocity_{};
};

}  // namespace engine
