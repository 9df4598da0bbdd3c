#pragma once
// A rigid body moves its object by simulation: gravity, forces, impulses and
// contacts with other colliders. Its shape is every solid collider on its
// object and below it (down to the next rigid body), fixed when the body or
// a collider is enabled. A kinematic body is moved by its transform and
// pushes dynamic ones without being pushed.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace engine {

struct BodyRecord;
class PhysicsSystem;

enum class ForceMode {
    Force,           // mass × distance / time², spread over the next physics step
    Acceleration,    // distance / time², ignores mass
    Impulse,         // mass × distance / time, at once
    VelocityChange,  // distance / time, at once, ignores mass
};
template <>
struct EnumNames<ForceMode> {
    static constexpr std::pair<ForceMode, const char*> values[] = {{ForceMode::Force, "Force"},
                                                                   {ForceMode::Acceleration, "Acceleration"},
                                                                   {ForceMode::Impulse, "Impulse"},
                                                                   {ForceMode::VelocityChange, "VelocityChange"}};
};

// Freeze flags, combinable; content gives a name or the number.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}
template <>
struct EnumNames<RigidbodyConstraints> {
    static constexpr std::pair<RigidbodyConstraints, const char*> values[] = {
        {RigidbodyConstraints::None, "None"},
        {RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
        {RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
        {RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
        {RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
        {RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
        {RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
        {RigidbodyConstraints::FreezePosition, "FreezePosition"},
        {RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
        {RigidbodyConstraints::FreezeAll, "FreezeAll"}};
};

class Rigidbody final : public Component {
public:
    float mass() const { return mass_; }
    void SetMass(float mass);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    // Damping of linear and angular velocity, per second.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 w);

    // Ignored by kinematic bodies and bodies not in the physics world.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    static void Reflect(Fields<Rigidbody>& f) {
        f("mass", &Rigidbody::mass_)("useGravity", &Rigidbody::useGravity_)("isKinematic", &Rigidbody::isKinematic_)(
            "drag", &Rigidbody::drag_)("angularDrag", &Rigidbody::angularDrag_)("constraints",
                                                                               &Rigidbody::constraints_);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    // Settings changed: the physics world copies them over.
    void SettingsChanged();

    float mass_ = 1;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    PhysicsSystem* system_ = nullptr;
    BodyRecord* body_ = nullptr;
};

}  // namespace engine
