#pragma once
// The physics facility as game code uses it: queries against the current
// world's colliders, the layer collision matrix and gravity, plus the two
// entry points the runtime calls (type registration and installation).
//
// Rays start at `origin` and run along `direction` (any length, normalised
// here) for at most `maxDistance`. A ray never hits a collider it starts
// inside, nor a disabled collider or one on an inactive object. Trigger
// volumes are skipped unless the call asks for them (Collide) or the world's
// default says so: every ray the game casts (ground and ceiling probes, the
// use ray, hitscan shots, sight tests) wants the solid world, so the default
// is to ignore triggers.

#include "platform/math/quat.h"
#include "platform/scene/object.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class PhysicsSystem;
class Rigidbody;
class Transform;
class World;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Ref<Collider> collider;

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    // Every layer but 2, by convention "Ignore Raycast".
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider on the ray, one hit each, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                              uint32_t layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A ball of `radius` swept along the ray; the first collider it touches.
    static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                           uint32_t layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere.
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Layer collision matrix: whether colliders on two layers touch (contacts,
    // triggers and the character controller). All pairs collide at first.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static Vec3 gravity();
    static void SetGravity(Vec3 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
};

// Adds the physics system to `world` (once; a second call returns the first).
PhysicsSystem* InstallPhysics(World& world);

}  // namespace engine
