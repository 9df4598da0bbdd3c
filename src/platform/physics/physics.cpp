/*
 * Forwards the static Physics calls to the physics system of the current world, which does the
 * actual work. Each call looks the system up afresh, so nothing is cached between worlds and a
 * change of current world takes effect at the next call. In a world without physics, queries
 * return false or an empty list, setters do nothing and gravity reads as zero. RaycastHit resolves
 * its object, transform and body through the collider reference on demand, and InstallPhysics
 * attaches the system that all of this relies on.
 */
#include "platform/physics/physics.h"

#include "platform/log/log.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace engine {

// Null when the reference yields no collider; transform and rigidbody follow the same rule.
GameObject* RaycastHit::gameObject() const {
    Collider* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

namespace {

// The current world's physics; queries in a world without it find nothing.
PhysicsSystem* Current() {
    PhysicsSystem* s = World::HasCurrent() ? PhysicsSystem::Of(World::Current()) : nullptr;
    if (!s) {
        // The flag is shared by all worlds, so the error is logged once per run rather than for
        // each query or world.
        static bool told = false;
        if (!told) log::Error("Physics: the current world has no physics (InstallPhysics was not called)");
        told = true;
    }
    return s;
}

}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    // The hit is written only when something is found; on false it keeps what the caller put in.
    PhysicsSystem* s = Current();
    return s && s->Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsSystem* s = Current();
    return s && s->Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsSystem* s = Current();
    return s ? s->RaycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                         uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem* s = Current();
    return s && s->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsSystem* s = Current();
    return s ? s->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsSystem* s = Current()) s->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsSystem* s = Current();
    // False can mean that the layers collide or that the world has no physics.
    return s && !s->LayersCollide(a, b);
}

Vec3 Physics::gravity() {
    PhysicsSystem* s = Current();
    return s ? s->gravity() : Vec3{};
}

void Physics::SetGravity(Vec3 g) {
    if (PhysicsSystem* s = Current()) s->SetGravity(g);
}

bool Physics::queriesHitTriggers() {
    PhysicsSystem* s = Current();
    return s && s->queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsSystem* s = Current()) s->SetQueriesHitTriggers(hit);
}

PhysicsSystem* InstallPhysics(World& world) {
    if (PhysicsSystem* s = PhysicsSystem::Of(world)) return s;
    // The new system's constructor takes in rigid bodies and colliders it finds in the world, so
    // installation may come after them.
    return world.AddSystem(std::make_unique<PhysicsSystem>(world));
}

}  // namespace engine
