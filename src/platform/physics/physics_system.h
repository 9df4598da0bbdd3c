#pragma once
// The physics world of one engine World, on Bullet (kept out of sight).
// Each fixed step it copies moved transforms in, simulates the rigid bodies,
// writes their poses back and then sends the trigger callbacks. Queries
// between steps see transforms as they were at the first query of the frame
// or the last step, whichever is later; the character controller updates
// itself at once.

#include "platform/physics/physics.h"
#include "platform/scene/world.h"

#include <array>
#include <memory>

namespace engine {

class CharacterController;
struct BodyRecord;
struct ColliderProxy;
struct PhysicsWorld;
enum class ForceMode;

class PhysicsSystem final : public System {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    void FixedStep(float dt) override;
    int Order() const override { return -100; }

    // Queries, as documented on Physics. `triggers` UseGlobal means the
    // default below.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit* hit, float maxDistance, uint32_t layerMask,
                 QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                       QueryTriggerInteraction triggers);
    bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                    uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                         QueryTriggerInteraction triggers);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool LayersCollide(int layerA, int layerB) const;
    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 g);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // Copies every moved transform (and changed layer) into the physics world now.
    void SyncTransforms();

    static PhysicsSystem* Of(World& world) { return world.GetSystem<PhysicsSystem>(); }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    // Component hooks.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void RebuildCollider(Collider& c);
    void AddRigidbody(Rigidbody& rb);
    void RemoveRigidbody(Rigidbody& rb);
    void ApplySettings(Rigidbody& rb);
    Vec3 BodyVelocity(const Rigidbody& rb, bool angular) const;
    void SetBodyVelocity(Rigidbody& rb, Vec3 v, bool angular);
    void Push(Rigidbody& rb, Vec3 amount, ForceMode mode, bool torque);

    // Bodies: a collider alone, or carried by a rigid body's compound.
    static Rigidbody* NearestRigidbody(const Collider& c);
    void MakeOwnBody(ColliderProxy& p);
    void DropOwnBody(ColliderProxy& p);
    void Join(ColliderProxy& p, BodyRecord& body);
    void Leave(ColliderProxy& p);
    void Rehome(ColliderProxy& p);
    void Reshape(ColliderProxy& p);
    void RebuildCompound(BodyRecord& body);
    void ApplyMass(BodyRecord& body);

    // Trigger volumes.
    bool CanTrigger(const ColliderProxy& a, const ColliderProxy& b) const;
    bool Touching(ColliderProxy& a, ColliderProxy& b);
    void UpdateTriggers();

    // Character controller support: the capsule swept from `from` by
    // `motion` against what the controller collides with.
    struct SweepHit {
        Vec3 point, normal;
        float distance = 0;
    };
    bool SweepController(const CharacterController& cc, Vec3 from, Vec3 motion, SweepHit& hit);
    // The surface right under `point` (a contact on an edge), if any.
    bool GroundBelow(const CharacterController& cc, Vec3 point, Vec3& normal);
    // Where the capsule centred at `center` must go to overlap nothing solid
    // that does not move by itself.
    Vec3 Depenetrate(const CharacterController& cc, Vec3 center);
    // The controller's object moved: its collider follows now.
    void ControllerMoved(const CharacterController& cc);

    bool HitsTriggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::Collide ||
               (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
    }
    void SyncForQuery();
    void RebuildGrownTree();
    // One collider's layer and pose, when they changed; false when its size
    // changed too, and it must be rebuilt (Reshape).
    bool SyncCollider(ColliderProxy& p);
    // A rigid body's layer and pose, when code changed them.
    void SyncBody(BodyRecord& body);

    World& world_;
    std::unique_ptr<PhysicsWorld> impl_;
    std::vector<ColliderProxy*> reshaped_;  // scratch of FixedStep
    std::vector<Transform*> moved_;         // scratch of SyncTransforms
    std::array<uint32_t, 32> collisionMatrix_;
    Vec3 gravity_{0, -9.81f, 0};
    bool queriesHitTriggers_ = false;
    uint64_t syncedFrame_ = ~0ull;
};

}  // namespace engine
