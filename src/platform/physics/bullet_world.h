#pragma once
// Internal to platform/physics: the Bullet side of PhysicsSystem. No public
// header includes this file.
//
// Every enabled collider has a proxy: its shape in the world and a Bullet
// collision object with that pose. A collider on its own is its own body
// (static geometry, a trigger volume, the character capsule). Solid
// colliders carried by a rigid body are children of that body's compound
// shape; their own collision objects stay out of the Bullet world and serve
// trigger tests.

#include "platform/physics/collider.h"
#include "platform/physics/trigger_tracker.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

namespace engine {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

enum class BodyKind { Fixed, Trigger, Character, Dynamic, Kinematic };

struct ColliderProxy;

struct BodyRecord {
    BodyKind kind = BodyKind::Fixed;
    btCollisionObject* object = nullptr;  // in the Bullet world
    int layer = 0;
    std::vector<ColliderProxy*> colliders;
    ColliderProxy* solo = nullptr;  // the collider, for a collider's own body (saves rays a hop)
    // Rigid bodies only.
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCollisionShape> shape;  // compound, or empty when no solid collider
    uint64_t version = 0;                     // transform version after the last write-back
    size_t index = 0;                         // in PhysicsWorld::rigidBodies

    bool moves() const { return kind == BodyKind::Dynamic || kind == BodyKind::Kinematic; }
};

// Rays read `shape`, `layer` and `trigger` of every collider they pass, so
// those come first, next to the collider's own body.
struct ColliderProxy {
    WorldShape shape;
    int layer = 0;
    bool trigger = false;
    Collider* collider = nullptr;
    BodyRecord* body = nullptr;         // the body it belongs to (its own, or a rigid body's)
    Rigidbody* attached = nullptr;      // the rigid body that carries it, triggers included
    std::optional<BodyRecord> ownBody;
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    WorldShape builtShape;              // the size `btShape` was built for
    btVector3 aabbMin, aabbMax;
    uint64_t version = 0;               // transform version `shape` reflects
    size_t index = 0;                   // in PhysicsWorld::proxies
};


inline BodyRecord* BodyOf(const btCollisionObject* o) { return static_cast<BodyRecord*>(o->getUserPointer()); }

inline void RefreshAabb(ColliderProxy& p) { p.btShape->getAabb(p.object.getWorldTransform(), p.aabbMin, p.aabbMax); }

// Whether a Bullet shape built for `a` still fits `b` (only the pose moved).
inline bool SameSize(const WorldShape& a, const WorldShape& b) {
    return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.halfHeight == b.halfHeight && a.scale == b.scale && a.mesh == b.mesh;
}


// Pairs reach the solver only when a dynamic body takes part and the layer
// matrix allows it; trigger volumes have their own pass.
struct PhysicsWorld {
    explicit PhysicsWorld(const PhysicsSystem& owner);

    struct Dispatcher : btCollisionDispatcher {
        Dispatcher(btCollisionConfiguration* c, const PhysicsSystem& s) : btCollisionDispatcher(c), system(s) {}
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
        const PhysicsSystem& system;
    };
    struct PairFilter : btOverlapFilterCallback {
        explicit PairFilter(const PhysicsSystem& s) : system(s) {}
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
        const PhysicsSystem& system;
    };
    // Whether two bodies can exchange contacts in the simulation.
    static bool SimulatedPair(const PhysicsSystem& s, const BodyRecord* a, const BodyRecord* b);

    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics;
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderProxy>> proxies;
    int fixedTreeSmallest = 0;  // leaves of the broadphase's fixed tree at its smallest since its last rebuild
    std::vector<std::unique_ptr<BodyRecord>> rigidBodies;
    TriggerTracker triggers;
};

}  // namespace engine
