#include "platform/physics/character_controller.h"

#include "platform/log/log.h"
#include "platform/physics/physics_system.h"

namespace engine {

namespace {
constexpr int kSlideIterations = 5;
}

void CharacterController::SetRadius(float r) {
    radius_ = std::max(0.001f, r);
    ShapeChanged();
}

void CharacterController::SetHeight(float h) {
    height_ = std::max(0.0f, h);
    ShapeChanged();
}

void CharacterController::OnEnable() {
    flags_ = CollisionFlags::None;
    velocity_ = {};
    Collider::OnEnable();
}

WorldShape CharacterController::ComputeWorldShape() const {
    Vec3 scale = transform().lossyScale();
    scale = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = WorldCenter();
    s.radius = radius_ * std::max(scale.x, scale.z);
    s.halfHeight = std::max(0.0f, height_ * scale.y * 0.5f - s.radius);
    return s;
}

bool CharacterController::Walkable(Vec3 n) const {
    return n.y >= std::cos(slopeLimit_ * kDeg2Rad) - 1e-4f;
}

bool CharacterController::Footing(Vec3 center, Vec3 point, Vec3 normal) const {
    if (Walkable(normal)) return true;
    // Resting on an edge gives a tilted contact normal; what counts is the
    // surface just beyond the edge, away from the capsule's axis.
    Vec3 away{point.x - center.x, 0, point.z - center.z};
    Vec3 under;
    return system()->GroundBelow(*this, point + away.Normalized() * 0.02f, under) && Walkable(under);
}

CollisionFlags CharacterController::Move(Vec3 motion) {
    PhysicsSystem* ps = system();
    if (!ps || !isActiveAndEnabled()) {
        log::Error("CharacterController.Move on '{}': the controller is not active in a world with physics",
                   gameObject().name());
        return CollisionFlags::None;
    }
    const Vec3 startPosition = transform().position();
    const Vec3 offset = WorldCenter() - startPosition;
    const bool wasGrounded = isGrounded();
    // Whatever moved into the capsule since the last move pushes it out first.
    Vec3 pos = ps->Depenetrate(*this, startPosition + offset);
    CollisionFlags flags = CollisionFlags::None;

    const Vec3 horizontal{motion.x, 0, motion.z};
    if (horizontal.SqrLength() > 1e-12f) {
        CollisionFlags flatFlags = CollisionFlags::None;
        const Vec3 flat = Slide(pos, horizontal, true, flatFlags);
        Vec3 stepped;
        CollisionFlags stepFlags = CollisionFlags::None;
        auto reach = [&](Vec3 p) { return Vec3{p.x - pos.x, 0, p.z - pos.z}.Length(); };
        if (wasGrounded && motion.y <= 0 && HasFlag(flatFlags, CollisionFlags::Sides) &&
            StepOver(pos, horizontal, stepped, stepFlags) && reach(stepped) > reach(flat) + 1e-4f) {
            pos = stepped;
            flags |= stepFlags;
        } else {
            pos = flat;
            flags |= flatFlags;
        }
    }
    pos = MoveVertically(pos, motion.y, wasGrounded && motion.y <= 0, flags);

    transform().SetPosition(pos - offset);
    ps->ControllerMoved(*this);
    flags_ = flags;
    const float dt = world().time().deltaTime;
    velocity_ = dt > 0 ? (transform().position() - startPosition) / dt : Vec3{};
    return flags;
}

Vec3 CharacterController::Slide(Vec3 pos, Vec3 motion, bool horizontal, CollisionFlags& flags) const {
    PhysicsSystem* ps = system();
    const Vec3 original = motion;
    for (int i = 0; i < kSlideIterations && motion.SqrLength() > 1e-12f; ++i) {
        PhysicsSystem::SweepHit hit;
        if (!ps->SweepController(*this, pos, motion, hit)) {
            pos += motion;
            break;
        }
        const float length = motion.Length();
        const Vec3 dir = motion / length;
        // Stop a skin's width short of the surface, measured along its normal.
        const float facing = std::max(-Vec3::Dot(dir, hit.normal), 0.05f);
        const float travel = std::clamp(hit.distance - skinWidth_ / facing, 0.0f, length);
        pos += dir * travel;
        motion = dir * (length - travel);

        Vec3 n = hit.normal;
        const bool walkable = Walkable(n);
        if (walkable) flags |= CollisionFlags::Below;
        else if (n.y < -0.3f) flags |= CollisionFlags::Above;
        else flags |= CollisionFlags::Sides;
        // Walking climbs walkable slopes; anything steeper is a wall.
        if (horizontal && !walkable) {
            n = Vec3{n.x, 0, n.z}.Normalized();
            if (n.SqrLength() == 0) break;
        }
        motion -= n * Vec3::Dot(motion, n);
        // Pinned in a corner: going on would turn back.
        if (Vec3::Dot(motion, original) <= 0) break;
    }
    return pos;
}

bool CharacterController::StepOver(Vec3 pos, Vec3 motion, Vec3& out, CollisionFlags& flags) const {
    PhysicsSystem* ps = system();
    PhysicsSystem::SweepHit hit;
    float rise = stepOffset_;
    if (rise <= 0) return false;
    if (ps->SweepController(*this, pos, {0, rise, 0}, hit)) rise = std::max(0.0f, hit.distance - skinWidth_);
    if (rise < 1e-3f) return false;
    Vec3 p = Slide(pos + Vec3{0, rise, 0}, motion, true, flags);
    // Down again onto whatever was stepped on; no footing, no step.
    if (!ps->SweepController(*this, p, {0, -(rise + 2 * skinWidth_), 0}, hit)) return false;
    if (!Footing(p - Vec3{0, hit.distance, 0}, hit.point, hit.normal)) return false;
    // What it stands on may be no higher above its feet than a step.
    const WorldShape s = ComputeWorldShape();
    if (hit.point.y - (pos.y - s.halfHeight - s.radius) > stepOffset_ + skinWidth_) return false;
    p.y -= std::max(0.0f, hit.distance - skinWidth_);
    out = p;
    flags = static_cast<CollisionFlags>(static_cast<uint32_t>(flags) & ~static_cast<uint32_t>(CollisionFlags::Sides));
    return true;
}

Vec3 CharacterController::MoveVertically(Vec3 pos, float dy, bool snap, CollisionFlags& flags) const {
    PhysicsSystem* ps = system();
    PhysicsSystem::SweepHit hit;
    if (dy > 0) {
        if (ps->SweepController(*this, pos, {0, dy, 0}, hit)) {
            pos.y += std::max(0.0f, hit.distance - skinWidth_);
            flags |= CollisionFlags::Above;
        } else {
            pos.y += dy;
        }
        return pos;
    }
    // Down: look a skin further (to notice the ground it stands on) and, when
    // it was on the ground, a step further (to follow steps and slopes down).
    const float down = -dy;
    const float probe = down + skinWidth_ + (snap ? stepOffset_ : 0);
    if (!ps->SweepController(*this, pos, {0, -probe, 0}, hit)) {
        pos.y -= down;
        return pos;
    }
    const float gap = hit.distance - skinWidth_;
    if (Footing(pos - Vec3{0, hit.distance, 0}, hit.point, hit.normal)) {
        // Settle a skin's width above it, from above or (after a climb) below.
        pos.y -= std::max(gap, -skinWidth_);
        flags |= CollisionFlags::Below;
        return pos;
    }
    // Too steep to stand on: fall onto it and slide the rest of the way along it.
    const float fall = std::clamp(gap, 0.0f, down);
    pos.y -= fall;
    Vec3 rest{0, -(down - fall), 0};
    rest -= hit.normal * Vec3::Dot(rest, hit.normal);
    if (rest.SqrLength() > 1e-12f) pos = Slide(pos, rest, false, flags);
    flags |= CollisionFlags::Sides;
    return pos;
}

}  // namespace engine
