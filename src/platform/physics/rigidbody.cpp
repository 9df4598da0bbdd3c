/*
 * Keeps a body's settings in fields and forwards the rest to the PhysicsSystem found on enable.
 * Setters store first, then pass the whole component to the system. Velocities are not stored
 * here: without a system they read as zero, and writes and pushes are dropped.
 */
#include "platform/physics/rigidbody.h"

#include "platform/log/log.h"
#include "platform/physics/physics_system.h"

namespace engine {

void Rigidbody::OnEnable() {
    system_ = PhysicsSystem::Of(world());
    if (!system_) {
        log::Error("Rigidbody on '{}': this world has no physics (InstallPhysics was not called)", gameObject().name());
        return;
    }
    system_->AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (system_) system_->RemoveRigidbody(*this);
}

void Rigidbody::SettingsChanged() {
    // Before the first enable there is no system, so a setter only stores its value.
    if (system_) system_->ApplySettings(*this);
}

void Rigidbody::SetMass(float mass) {
    // Negated so that NaN, for which any comparison is false, is refused like 0 and negatives; the
    // old mass stays.
    if (!(mass > 0)) {
        log::Error("Rigidbody on '{}': mass must be above 0 (got {})", gameObject().name(), mass);
        return;
    }
    mass_ = mass;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    // Clamps rather than refuses: -2 becomes 0, and so does NaN, since std::max returns its first
    // argument when 0 < NaN is false.
    drag_ = std::max(0.0f, drag);
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    SettingsChanged();
}

Vec3 Rigidbody::velocity() const { return system_ ? system_->BodyVelocity(*this, false) : Vec3{}; }

void Rigidbody::SetVelocity(Vec3 v) {
    if (system_) system_->SetBodyVelocity(*this, v, false);
}

Vec3 Rigidbody::angularVelocity() const { return system_ ? system_->BodyVelocity(*this, true) : Vec3{}; }

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (system_) system_->SetBodyVelocity(*this, w, true);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (system_) system_->Push(*this, force, mode, false);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (system_) system_->Push(*this, torque, mode, true);
}

}  // namespace engine
