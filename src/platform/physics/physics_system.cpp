/*
 * Mirrors the scene's colliders and rigid bodies in a Bullet world and runs the fixed step. A
 * collider gets a proxy; a convex solid one under a rigid body joins that body's compound shape,
 * and others have a body record of their own. FixedStep carries moved transforms into Bullet,
 * simulates, writes the poses of dynamic bodies back and then tests triggers, which the simulation
 * skips. Stored transform versions tell outside moves from the simulation's own. Settings that
 * Bullet caches on entry, such as shape, mass and layer, are changed by taking the object out and
 * adding it again.
 */
#include "platform/physics/physics_system.h"

#include "platform/log/log.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

// --- Bullet plumbing -----------------------------------------------------------

PhysicsWorld::PhysicsWorld(const PhysicsSystem& owner)
    : dispatcher(&config, owner), dynamics(&dispatcher, &broadphase, &solver, &config), filter(owner) {
    dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    // Static geometry is refreshed by hand when it moves, not every step.
    dynamics.setForceUpdateAllAabbs(false);
}

// Decides which pairs the solver handles: at least one side must be dynamic and the layers must
// collide. Triggers are refused here because UpdateTriggers finds their overlaps separately.
bool PhysicsWorld::SimulatedPair(const PhysicsSystem& s, const BodyRecord* a, const BodyRecord* b) {
    if (!a || !b || a == b) return false;
    if (a->kind == BodyKind::Trigger || b->kind == BodyKind::Trigger) return false;
    if (a->kind != BodyKind::Dynamic && b->kind != BodyKind::Dynamic) return false;
    return s.LayersCollide(a->layer, b->layer);
}

bool PhysicsWorld::Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    // The layer matrix may change while a pair exists.
    return SimulatedPair(system, BodyOf(a), BodyOf(b)) && btCollisionDispatcher::needsCollision(a, b);
}

// Asked when two boxes begin to overlap, and the answer stays in the pair cache. That is why a
// body or collider that changes layer is removed and added again.
bool PhysicsWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return SimulatedPair(system, BodyOf(static_cast<btCollisionObject*>(a->m_clientObject)),
                         BodyOf(static_cast<btCollisionObject*>(b->m_clientObject)));
}

namespace {

// Builds the Bullet shape for p.shape, scale included, and for a mesh also replaces p.meshData,
// which the returned shape refers to. Sizes are raised to a tiny minimum so that a zero scale does
// not produce a degenerate primitive.
std::unique_ptr<btCollisionShape> BuildShape(ColliderProxy& p) {
    const WorldShape& s = p.shape;
    constexpr float kTiny = 1e-4f;
    switch (s.kind) {
        case ShapeKind::Box: {
            Vec3 h = Vec3::Max(s.halfExtents, {kTiny, kTiny, kTiny});
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            // The margin sits inside the box; thin boxes need a thin one.
            box->setMargin(std::min(0.04f, 0.5f * std::min({h.x, h.y, h.z})));
            return box;
        }
        case ShapeKind::Sphere: return std::make_unique<btSphereShape>(std::max(s.radius, kTiny));
        case ShapeKind::Capsule:
            return std::make_unique<btCapsuleShape>(std::max(s.radius, kTiny), 2 * std::max(s.halfHeight, 0.0f));
        case ShapeKind::Mesh: {
            const TriangleMesh* m = s.mesh;
            // An empty shape keeps the collider registered without touching anything, and a later
            // rebuild can give it triangles.
            if (!m || m->empty()) return std::make_unique<btEmptyShape>();
            // Bullet keeps pointers to these arrays and copies nothing. The collider's mesh must
            // stay in place while the shape exists, and new triangles call for a rebuild.
            p.meshData = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(m->triangleCount()),
                reinterpret_cast<int*>(const_cast<uint32_t*>(m->indices.data())), 3 * static_cast<int>(sizeof(uint32_t)),
                static_cast<int>(m->vertices.size()), const_cast<float*>(&m->vertices[0].x),
                static_cast<int>(sizeof(Vec3)));
            // Must come before the shape is constructed, since its constructor builds the search
            // tree from the scaled vertices.
            p.meshData->setScaling(ToBt(s.scale));
            auto shape = std::make_unique<btBvhTriangleMeshShape>(p.meshData.get(), true);
            shape->setMargin(0);
            return shape;
        }
    }
    return std::make_unique<btEmptyShape>();
}

// The pose of a proxy's collision object: meshes sit at their object's
// origin, the primitives at their centre.
btTransform ProxyPose(const WorldShape& s) { return Pose(s.center, s.rotation); }

// Only convex solid colliders become part of a rigid body; triggers, meshes
// and the character capsule keep bodies of their own.
bool CanJoinBody(const ColliderProxy& p) {
    return !p.trigger && p.shape.kind != ShapeKind::Mesh && !dynamic_cast<const CharacterController*>(p.collider);
}

template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& list, T* item) {
    // Removes in constant time by moving the last entry into the gap: taking index 1 out of five
    // moves entry 4 to slot 1 and updates its index. The order of the list is not kept, and the
    // item is destroyed.
    size_t i = item->index;
    if (i >= list.size() || list[i].get() != item) return;
    if (i + 1 != list.size()) {
        list[i] = std::move(list.back());
        list[i]->index = i;
    }
    list.pop_back();
}

}  // namespace

// Starts at the collider's own object and climbs. Rigid bodies without a body record are passed
// over, which RemoveRigidbody relies on when it hands colliders to the next body up.
Rigidbody* PhysicsSystem::NearestRigidbody(const Collider& c) {
    for (Transform* t = &c.transform(); t; t = t->parent()) {
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->body_) return rb;
    }
    return nullptr;
}

// --- the system ----------------------------------------------------------------

PhysicsSystem::PhysicsSystem(World& world) : world_(world), impl_(std::make_unique<PhysicsWorld>(*this)) {
    // All 32 bits set in a row means that layer collides with every other.
    collisionMatrix_.fill(0xFFFFFFFFu);
    SetGravity(gravity_);
    // Components enabled before the system existed join now, bodies first.
    for (Rigidbody* rb : world.FindObjectsOfType<Rigidbody>()) {
        rb->system_ = this;
        AddRigidbody(*rb);
    }
    for (Collider* c : world.FindObjectsOfType<Collider>()) {
        c->system_ = this;
        AddCollider(*c);
    }
}

PhysicsSystem::~PhysicsSystem() {
    // Components that outlive the system forget it.
    for (auto& p : impl_->proxies) {
        p->collider->proxy_ = nullptr;
        p->collider->system_ = nullptr;
        // Only colliders with their own body are in the Bullet world themselves; those that joined
        // a rigid body leave with it in the next loop.
        if (p->ownBody) impl_->dynamics.removeCollisionObject(&p->object);
    }
    for (auto& b : impl_->rigidBodies) {
        b->rigidbody->body_ = nullptr;
        b->rigidbody->system_ = nullptr;
        impl_->dynamics.removeRigidBody(b->rigid.get());
    }
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        log::Error("Physics.IgnoreLayerCollision: layers must be 0 to 31 (got {} and {})", a, b);
        return;
    }
    auto set = [&](int x, int y) {
        // Called for both orders to keep the matrix symmetric: ignoring layers 3 and 5 clears bit
        // 5 in row 3 and bit 3 in row 5.
        if (ignore) collisionMatrix_[x] &= ~(1u << y);
        else collisionMatrix_[x] |= 1u << y;
    };
    set(a, b);
    set(b, a);
}

// Masking with 31 keeps the row index and the shift within range, so layer 35 would read as layer
// 3.
bool PhysicsSystem::LayersCollide(int a, int b) const { return (collisionMatrix_[a & 31] >> (b & 31)) & 1u; }

void PhysicsSystem::SetGravity(Vec3 g) {
    gravity_ = g;
    impl_->dynamics.setGravity(ToBt(g));
    // Bodies carry their own gravity rather than the world's, so each one has to be given the new
    // value.
    for (auto& b : impl_->rigidBodies) ApplySettings(*b->rigidbody);
}

// --- colliders -------------------------------------------------------------------

namespace {

void SetBodyFlags(btCollisionObject& o, BodyKind kind) {
    int flags = o.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    switch (kind) {
        // Static objects sleep, as Bullet's own static rigid bodies do: a
        // pair where neither side is awake gets no contact test, so a body
        // at rest on the floor costs nothing until something wakes it.
        case BodyKind::Fixed:
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            // Forced, because the plain setter leaves an object alone once its deactivation has
            // been disabled.
            o.forceActivationState(ISLAND_SLEEPING);
            break;
        case BodyKind::Trigger:
            flags |= btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
            o.forceActivationState(ISLAND_SLEEPING);
            break;
        case BodyKind::Character:
        case BodyKind::Kinematic:
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            // Never falls asleep, so dynamic bodies touching it keep being tested as it moves.
            o.setActivationState(DISABLE_DEACTIVATION);
            break;
        case BodyKind::Dynamic:
            // A body that was kinematic has deactivation disabled, and only the forced call can
            // lift that. The activation is forced too, as the old flags are still on the object
            // until the end of this function.
            o.forceActivationState(ACTIVE_TAG);
            o.activate(true);
            break;
    }
    o.setCollisionFlags(flags);
}

}  // namespace

void PhysicsSystem::AddCollider(Collider& c) {
    if (c.proxy_) return;
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy& p = *owned;
    // The steps depend on each other: the shape is needed to build the Bullet shape, and the
    // object needs both shape and pose before its bounds are refreshed or a compound measures its
    // offset.
    p.collider = &c;
    p.trigger = c.isTrigger();
    p.layer = c.gameObject().layer();
    p.shape = c.ComputeWorldShape();
    p.version = c.transform().Version();
    p.btShape = BuildShape(p);
    p.builtShape = p.shape;
    p.object.setCollisionShape(p.btShape.get());
    p.object.setWorldTransform(ProxyPose(p.shape));
    RefreshAabb(p);
    // Recorded even for triggers and meshes, which keep a body of their own, because CanTrigger
    // compares it.
    p.attached = NearestRigidbody(c);
    p.index = impl_->proxies.size();
    c.proxy_ = &p;
    c.transform().Watch(TransformMirror::Physics);
    // Only the owning pointer moves; the proxy stays where it is on the heap, so `p` and pointers
    // into it remain valid.
    impl_->proxies.push_back(std::move(owned));
    if (p.attached && p.attached->body_ && CanJoinBody(p)) Join(p, *p.attached->body_);
    else MakeOwnBody(p);
}

void PhysicsSystem::RemoveCollider(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    if (p->ownBody) DropOwnBody(*p);
    else Leave(*p);
    c.proxy_ = nullptr;
    c.transform().Unwatch(TransformMirror::Physics);
    // Destroys the proxy, so nothing may use `p` after this.
    SwapRemove(impl_->proxies, p);
    // Last: the exit callbacks may do anything, the world is consistent now.
    impl_->triggers.Remove(c);
}

void PhysicsSystem::RebuildCollider(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    // Turning a trigger solid or back changes which kind of body it may live in, so the collider
    // is taken out completely and added afresh.
    if (p->trigger != c.isTrigger()) {
        RemoveCollider(c);
        AddCollider(c);
        return;
    }
    p->shape = c.ComputeWorldShape();
    p->version = c.transform().Version();
    Reshape(*p);
}

void PhysicsSystem::Reshape(ColliderProxy& p) {
    // A shape cannot change under Bullet's feet: take it out, rebuild, put it back.
    BodyRecord* carrier = p.ownBody ? nullptr : p.body;
    if (p.ownBody) impl_->dynamics.removeCollisionObject(&p.object);
    else Leave(p);
    p.btShape = BuildShape(p);
    p.builtShape = p.shape;
    p.object.setCollisionShape(p.btShape.get());
    p.object.setWorldTransform(ProxyPose(p.shape));
    RefreshAabb(p);
    if (carrier) Join(p, *carrier);
    else impl_->dynamics.addCollisionObject(&p.object);
}

// Gives the proxy a body record stored inside itself, with itself as the only collider. The proxy
// must not belong to another body at this point.
void PhysicsSystem::MakeOwnBody(ColliderProxy& p) {
    BodyRecord& body = p.ownBody.emplace();
    body.kind = dynamic_cast<CharacterController*>(p.collider) ? BodyKind::Character
                : p.trigger                                     ? BodyKind::Trigger
                                                                : BodyKind::Fixed;
    body.object = &p.object;
    body.layer = p.layer;
    body.colliders = {&p};
    body.solo = &p;
    p.body = &body;
    // Set before the object enters the world, as queries and pair filters find the record through
    // this pointer.
    p.object.setUserPointer(&body);
    SetBodyFlags(p.object, body.kind);
    impl_->dynamics.addCollisionObject(&p.object);
}

void PhysicsSystem::DropOwnBody(ColliderProxy& p) {
    // The object leaves the world first, since its user pointer refers to the record destroyed
    // next.
    impl_->dynamics.removeCollisionObject(&p.object);
    p.ownBody.reset();
    p.body = nullptr;
}

// The collider's object already needs its shape and world pose, from which RebuildCompound derives
// the child's place. Its own object is not added to the world; the body stands for it there.
void PhysicsSystem::Join(ColliderProxy& p, BodyRecord& body) {
    body.colliders.push_back(&p);
    p.body = &body;
    p.object.setUserPointer(&body);
    RebuildCompound(body);
}

void PhysicsSystem::Leave(ColliderProxy& p) {
    BodyRecord* body = p.body;
    if (!body) return;
    std::erase(body->colliders, &p);
    p.body = nullptr;
    RebuildCompound(*body);
}

// Moves a collider to the body it should belong to now. Adding or removing a rigid body above it
// is what calls for this.
void PhysicsSystem::Rehome(ColliderProxy& p) {
    p.attached = NearestRigidbody(*p.collider);
    BodyRecord* target = p.attached && CanJoinBody(p) ? p.attached->body_ : nullptr;
    // Nothing to do if it already rides the wanted body or, when none is wanted, has its own. The
    // attached body above is updated either way.
    if (target ? p.body == target : p.ownBody.has_value()) return;
    if (p.ownBody) DropOwnBody(p);
    else Leave(p);
    if (target) Join(p, *target);
    else MakeOwnBody(p);
}

// --- rigid bodies ------------------------------------------------------------------

void PhysicsSystem::RebuildCompound(BodyRecord& body) {
    btRigidBody* rigid = body.rigid.get();
    std::unique_ptr<btCollisionShape> shape;
    if (body.colliders.empty()) {
        // A body without colliders still needs some shape to be simulated, so it falls and moves
        // without touching anything.
        shape = std::make_unique<btEmptyShape>();
    } else {
        auto compound = std::make_unique<btCompoundShape>();
        // Children are placed relative to the body: with an unrotated body at (10, 0, 0), a
        // collider at (12, 0, 0) becomes a child at (2, 0, 0). Bullet takes the body's origin as
        // centre of mass, so that stays at the object's position wherever the colliders sit.
        btTransform toBody = rigid->getWorldTransform().inverse();
        // Children follow the order of body.colliders, which ReportedCollider uses to turn a child
        // index back into a collider.
        for (ColliderProxy* p : body.colliders) compound->addChildShape(toBody * p->object.getWorldTransform(), p->btShape.get());
        shape = std::move(compound);
    }
    impl_->dynamics.removeRigidBody(rigid);
    rigid->setCollisionShape(shape.get());
    // The old shape is freed here, after the rigid body has been pointed at the new one.
    body.shape = std::move(shape);
    ApplyMass(body);
    impl_->dynamics.addRigidBody(rigid);
}

// Copies all settings of the component to the Bullet body. Callers keep the body out of the world
// meanwhile, because Bullet sorts bodies by their flags when they are added.
void PhysicsSystem::ApplyMass(BodyRecord& body) {
    const Rigidbody& rb = *body.rigidbody;
    btRigidBody& r = *body.rigid;
    body.kind = rb.isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
    // Bullet treats zero mass as immovable, which is what a kinematic body needs. A dynamic body
    // gets at least 1e-4 so that it never turns immovable by accident.
    float mass = body.kind == BodyKind::Kinematic ? 0.0f : std::max(rb.mass(), 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
        if (body.colliders.empty()) inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
        else body.shape->calculateLocalInertia(mass, inertia);
    }
    r.setMassProps(mass, inertia);
    r.updateInertiaTensor();
    // Has to follow setMassProps, which marks a body of zero mass as static; this replaces that
    // mark with the kinematic one.
    SetBodyFlags(r, body.kind);
    // Without this flag, adding the body to the world would overwrite its gravity and a body with
    // useGravity off would fall.
    r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bullet turns the acceleration into a force using the current mass, so the mass must be set
    // before this.
    r.setGravity(rb.useGravity() ? ToBt(gravity_) : btVector3(0, 0, 0));
    // Content gives damping per second; Bullet keeps (1 - d)^dt of the speed.
    auto damping = [](float perSecond) { return std::clamp(1.0f - std::exp(-std::max(perSecond, 0.0f)), 0.0f, 1.0f); };
    r.setDamping(damping(rb.drag()), damping(rb.angularDrag()));
    auto axisFactor = [&](RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
        const RigidbodyConstraints c = rb.constraints();
        // A factor of 0 freezes an axis: with rotation about X and Z frozen the angular factor is
        // (0, 1, 0).
        return btVector3(HasFlag(c, x) ? 0 : 1, HasFlag(c, y) ? 0 : 1, HasFlag(c, z) ? 0 : 1);
    };
    using RC = RigidbodyConstraints;
    r.setLinearFactor(axisFactor(RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ));
    r.setAngularFactor(axisFactor(RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ));
}

void PhysicsSystem::AddRigidbody(Rigidbody& rb) {
    if (rb.body_) return;
    auto owned = std::make_unique<BodyRecord>();
    BodyRecord& body = *owned;
    body.rigidbody = &rb;
    body.layer = rb.gameObject().layer();
    body.shape = std::make_unique<btEmptyShape>();
    // The mass of 1 is provisional until ApplyMass below. There is no motion state, so poses are
    // written to and read from the body directly.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, body.shape.get());
    body.rigid = std::make_unique<btRigidBody>(info);
    body.rigid->setWorldTransform(Pose(rb.transform().position(), rb.transform().rotation()));
    body.rigid->setInterpolationWorldTransform(body.rigid->getWorldTransform());
    body.rigid->setUserPointer(&body);
    body.object = body.rigid.get();
    body.version = rb.transform().Version();
    body.index = impl_->rigidBodies.size();
    rb.body_ = &body;
    rb.transform().Watch(TransformMirror::Physics);
    impl_->rigidBodies.push_back(std::move(owned));
    ApplyMass(body);
    // Added while still empty, so that Rehome can then take it out and add it again for each
    // collider that joins.
    impl_->dynamics.addRigidBody(body.rigid.get());
    // Colliders below whose nearest rigid body this now is come aboard.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true)) {
        if (c->proxy_) Rehome(*c->proxy_);
    }
}

void PhysicsSystem::RemoveRigidbody(Rigidbody& rb) {
    BodyRecord* body = rb.body_;
    if (!body) return;
    // Cleared first, so that NearestRigidbody no longer finds this body and the colliders below go
    // to the next one up or to their own.
    rb.body_ = nullptr;
    rb.transform().Unwatch(TransformMirror::Physics);
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true)) {
        if (c->proxy_) Rehome(*c->proxy_);
    }
    // Whatever is left (colliders reparented away) goes back to its own body.
    for (ColliderProxy* p : std::vector<ColliderProxy*>(body->colliders)) {
        std::erase(body->colliders, p);
        p->body = nullptr;
        MakeOwnBody(*p);
    }
    impl_->dynamics.removeRigidBody(body->rigid.get());
    SwapRemove(impl_->rigidBodies, body);
}

void PhysicsSystem::ApplySettings(Rigidbody& rb) {
    BodyRecord* body = rb.body_;
    if (!body) return;
    // Bullet files a body by its static and kinematic flags on entry, so switching between
    // kinematic and dynamic takes effect only by adding it again.
    impl_->dynamics.removeRigidBody(body->rigid.get());
    ApplyMass(*body);
    impl_->dynamics.addRigidBody(body->rigid.get());
}

Vec3 PhysicsSystem::BodyVelocity(const Rigidbody& rb, bool angular) const {
    if (!rb.body_) return {};
    const btRigidBody& r = *rb.body_->rigid;
    return FromBt(angular ? r.getAngularVelocity() : r.getLinearVelocity());
}

void PhysicsSystem::SetBodyVelocity(Rigidbody& rb, Vec3 v, bool angular) {
    // Kinematic bodies are moved by their transform, so velocities given to them are ignored.
    if (!rb.body_ || rb.isKinematic()) return;
    btRigidBody& r = *rb.body_->rigid;
    if (angular) r.setAngularVelocity(ToBt(v));
    else r.setLinearVelocity(ToBt(v));
    // A sleeping body would otherwise keep the new velocity without moving.
    r.activate(true);
}

void PhysicsSystem::Push(Rigidbody& rb, Vec3 amount, ForceMode mode, bool torque) {
    if (!rb.body_ || rb.isKinematic()) return;
    btRigidBody& r = *rb.body_->rigid;
    // The same lower limit as in ApplyMass, so forces scaled here match the mass Bullet works
    // with.
    const float m = std::max(rb.mass(), 1e-4f);
    btVector3 v = ToBt(amount);
    // Forces build up until the next step; impulses change the velocity now.
    switch (mode) {
        case ForceMode::Force:
            if (torque) r.applyTorque(v);
            else r.applyCentralForce(v);
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse inertia gives the inertia, and inertia times angular
            // acceleration is the torque wanted. In the linear case below, mass 2 and acceleration
            // 3 make a force of 6.
            if (torque) r.applyTorque(r.getInvInertiaTensorWorld().inverse() * v);
            else r.applyCentralForce(v * m);
            break;
        case ForceMode::Impulse:
            // Divided by mass or inertia: an impulse of 4 on a mass of 2 adds 2 to the speed,
            // where VelocityChange would add the full 4.
            if (torque) r.applyTorqueImpulse(v);
            else r.applyCentralImpulse(v);
            break;
        case ForceMode::VelocityChange:
            // Setting a velocity directly bypasses the axis factors, so they are applied here to
            // keep frozen axes still.
            if (torque) r.setAngularVelocity(r.getAngularVelocity() + v * r.getAngularFactor());
            else r.setLinearVelocity(r.getLinearVelocity() + v * r.getLinearFactor());
            break;
    }
    r.activate(true);
}

// --- the step -------------------------------------------------------------------------

void PhysicsSystem::RebuildGrownTree() {
    // What stays still for two steps Bullet moves into its fixed tree, one
    // insertion at a time, and that is the tree rays mostly walk. Bullet
    // keeps it in shape while colliders come and go (it re-inserts a few
    // leaves each step), so switching things off and on needs nothing from
    // us; but a tree grown mostly by insertions (a level loading, the map
    // building ahead) answers rays at half speed or worse. Rebuild it once
    // more than half of it arrived since it was last at its smallest.
    btDbvtBroadphase& bp = impl_->broadphase;
    const int leaves = bp.m_sets[1].m_leaves;
    int& smallest = impl_->fixedTreeSmallest;
    smallest = std::min(smallest, leaves);
    // With a smallest count of 100, a rebuild comes at 201 leaves and the mark moves to 201. Trees
    // of up to 64 leaves are not worth rebuilding.
    if (leaves > 64 && leaves > 2 * smallest) {
        bp.optimize();
        smallest = leaves;
    }
}

void PhysicsSystem::SyncTransforms() {
    RebuildGrownTree();
    // Only what moved or changed layer since the last sync.
    world_.TakeMoved(TransformMirror::Physics, moved_);
    for (Transform* t : moved_) {
        GameObject& go = t->gameObject();
        // The body comes before the colliders on the same object: reshaping a collider measures
        // its place in the compound from the body's pose, which must already be the new one.
        if (auto* rb = go.GetComponent<Rigidbody>(); rb && rb->body_) SyncBody(*rb->body_);
        for (const auto& component : go.components()) {
            auto* c = dynamic_cast<Collider*>(component.get());
            if (c && c->proxy_ && !SyncCollider(*c->proxy_)) Reshape(*c->proxy_);
        }
    }
}

void PhysicsSystem::SyncBody(BodyRecord& body) {
    PhysicsWorld& w = *impl_;
    GameObject& go = body.rigidbody->gameObject();
    if (go.layer() != body.layer) {
        body.layer = go.layer();
        // Adding it again makes the pair filter judge its overlaps by the new layer.
        w.dynamics.removeRigidBody(body.rigid.get());
        w.dynamics.addRigidBody(body.rigid.get());
    }
    const Transform& t = go.transform();
    // FixedStep stores the version after writing a pose back, so the simulation's own moves stop
    // here and do not count as teleports.
    if (t.Version() == body.version) return;
    // Moved from outside the simulation: a teleport.
    body.version = t.Version();
    body.rigid->setWorldTransform(Pose(t.position(), t.rotation()));
    // Bullet derives a kinematic body's velocity from the difference between this pose and the
    // current one, so both are set to keep the jump from becoming a speed.
    body.rigid->setInterpolationWorldTransform(body.rigid->getWorldTransform());
    if (body.kind == BodyKind::Dynamic) body.rigid->activate(true);
    w.dynamics.updateSingleAabb(body.rigid.get());
}

// Brings layer, pose and bounds up to date. It returns false when the size changed, in which case
// the caller must call Reshape; this is not done here because it would alter the body's collider
// list, which FixedStep is walking.
bool PhysicsSystem::SyncCollider(ColliderProxy& p) {
    PhysicsWorld& w = *impl_;
    Collider& c = *p.collider;
    if (int layer = c.gameObject().layer(); layer != p.layer) {
        p.layer = layer;
        // A collider riding a rigid body changes layer only for queries and triggers; the solver
        // goes by the body's layer.
        if (p.ownBody) {
            p.ownBody->layer = layer;
            w.dynamics.removeCollisionObject(&p.object);
            w.dynamics.addCollisionObject(&p.object);
        }
    }
    const uint64_t v = c.transform().Version();
    if (v == p.version) return true;
    p.version = v;
    p.shape = c.ComputeWorldShape();
    if (!SameSize(p.shape, p.builtShape)) return false;
    p.object.setWorldTransform(ProxyPose(p.shape));
    RefreshAabb(p);
    // A collider that joined a rigid body is not in the Bullet world itself and has no box there
    // to refresh.
    if (p.ownBody) w.dynamics.updateSingleAabb(&p.object);
    return true;
}

void PhysicsSystem::SyncForQuery() {
    const uint64_t frame = world_.time().frameCount;
    // Syncs once per frame count, which keeps a burst of rays cheap. Transforms moved after that
    // reach queries with the next frame or FixedStep, while the controller reports its own moves
    // through ControllerMoved.
    if (frame == syncedFrame_) return;
    syncedFrame_ = frame;
    SyncTransforms();
}

void PhysicsSystem::FixedStep(float dt) {
    PhysicsWorld& w = *impl_;
    SyncTransforms();
    // Zero substeps makes Bullet advance by exactly dt in one step, without accumulating time or
    // interpolating poses.
    w.dynamics.stepSimulation(dt, 0, dt);
    for (auto& owned : w.rigidBodies) {
        BodyRecord& body = *owned;
        // Sleeping bodies have not moved, and kinematic ones take their pose from the transform,
        // so neither is written back.
        if (body.kind != BodyKind::Dynamic || !body.rigid->isActive()) continue;
        const btTransform& pose = body.rigid->getWorldTransform();
        Transform& t = body.rigidbody->transform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Must be read after the transform is set, or the next sync would take this move for a
        // teleport.
        body.version = t.Version();
        // The colliders it carries moved with it; nothing else moved during the step.
        for (ColliderProxy* p : body.colliders) {
            if (!SyncCollider(*p)) reshaped_.push_back(p);
        }
    }
    // After the walk: rebuilding a collider changes its body's list.
    for (ColliderProxy* p : reshaped_) Reshape(*p);
    reshaped_.clear();
    // Comes last, so that triggers are tested against the poses this step produced.
    UpdateTriggers();
}

namespace {

struct CollectBodies : btBroadphaseAabbCallback {
    std::vector<BodyRecord*>& out;
    explicit CollectBodies(std::vector<BodyRecord*>& o) : out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (BodyRecord* b = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject))) out.push_back(b);
        return true;
    }
};

struct TouchTest : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet also reports contacts that are close but still apart; only zero or negative
        // distance counts as touching.
        if (cp.getDistance() <= 0) touching = true;
        return 0;
    }
};

bool AabbsOverlap(const ColliderProxy& a, const ColliderProxy& b) {
    return TestAabbAgainstAabb2(a.aabbMin, a.aabbMax, b.aabbMin, b.aabbMax);
}

}  // namespace

// Tests the two colliders' own objects, each with its own shape and pose. This works for a
// collider inside a compound too, since its object is kept up to date although it is not in the
// world.
bool PhysicsSystem::Touching(ColliderProxy& a, ColliderProxy& b) {
    TouchTest test;
    impl_->dynamics.contactPairTest(&a.object, &b.object, test);
    return test.touching;
}

bool PhysicsSystem::CanTrigger(const ColliderProxy& a, const ColliderProxy& b) const {
    const GameObject& ga = a.collider->gameObject();
    const GameObject& gb = b.collider->gameObject();
    if (&ga == &gb) return false;
    // Colliders carried by the same rigid body do not trigger each other. The first test keeps two
    // colliders without a body from counting as one.
    if (a.attached && a.attached == b.attached) return false;
    // Level geometry never triggers level geometry.
    if (ga.isStatic() && gb.isStatic()) return false;
    return LayersCollide(a.layer, b.layer);
}

void PhysicsSystem::UpdateTriggers() {
    PhysicsWorld& w = *impl_;
    w.triggers.BeginTick();
    std::vector<BodyRecord*> candidates;
    for (size_t i = 0; i < w.proxies.size(); ++i) {
        ColliderProxy& trigger = *w.proxies[i];
        if (!trigger.trigger) continue;
        candidates.clear();
        CollectBodies collect(candidates);
        // Finds bodies whose boxes overlap the trigger's; as a rigid body has one box for all its
        // colliders, each collider is then checked on its own.
        w.broadphase.aabbTest(trigger.aabbMin, trigger.aabbMax, collect);
        for (BodyRecord* body : candidates) {
            for (ColliderProxy* other : body->colliders) {
                // The cheap tests run first, leaving the exact contact test for pairs whose boxes
                // really overlap.
                if (other == &trigger || !CanTrigger(trigger, *other) || !AabbsOverlap(trigger, *other)) continue;
                // Two overlapping triggers arrive here twice, once from each side with the
                // arguments swapped.
                if (Touching(trigger, *other)) w.triggers.Touch(*trigger.collider, *other->collider);
            }
        }
    }
    w.triggers.EndTick();
}

}  // namespace engine
