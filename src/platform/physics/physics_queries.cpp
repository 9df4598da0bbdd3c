// Ray casts, sweeps and overlap tests against the colliders of one world,
// and the primitives the character controller moves with.

#include "platform/log/log.h"
#include "platform/math/ray.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_system.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <optional>

namespace engine {
namespace {

// A ray as the queries walk it: its reciprocal direction for the box tests,
// and which colliders it may hit.
struct RayQuery {
    Ray ray;
    // One over each component of the ray's direction, computed once per query by MakeRay and
    // reused for every box on the walk.
    Vec3 inv;
    uint32_t mask;
    bool triggers;
};

// Bit n of the mask admits layer n: with the mask ~(1 << 2), a proxy on layer 2 shifts down to a 0
// bit and is refused.
bool Accepts(const RayQuery& r, const ColliderProxy& p) {
    return ((r.mask >> p.layer) & 1u) && (r.triggers || !p.trigger);
}

struct MeshRayCallback : btTriangleRaycastCallback {
    using btTriangleRaycastCallback::btTriangleRaycastCallback;
    // Normal of the nearest hit so far, in the mesh object's local frame. It means something only
    // once m_hitFraction has dropped below 1.
    btVector3 normal;
    // Bullet reports only hits nearer than the last one.
    btScalar reportHit(const btVector3& n, btScalar fraction, int, int) override {
        normal = n;
        // The returned fraction becomes the new limit, so the last call to arrive here is the
        // nearest hit.
        return fraction;
    }
};

bool RayMesh(const RayQuery& r, float maxDistance, const ColliderProxy& p, RayShapeHit& hit) {
    auto* mesh = dynamic_cast<btBvhTriangleMeshShape*>(p.btShape.get());
    // A mesh without triangles is built as an empty shape, so the cast yields null and the ray
    // passes.
    if (!mesh) return false;
    // The segment ends where the ray leaves the mesh's bounds.
    float enter, exit;
    // maxDistance may be infinite, and Bullet needs a segment with two finite ends; the box
    // supplies the far one.
    if (!RayAabb(r.ray.origin, r.inv, FromBt(p.aabbMin), FromBt(p.aabbMax), maxDistance, enter, exit)) return false;
    // The object's transform holds only rotation and position, the scale being in the mesh data,
    // so lengths along the ray are the same in both frames and fractions convert directly to world
    // distance.
    const btTransform toLocal = p.object.getWorldTransform().inverse();
    // The small excess keeps a triangle lying exactly on the far side of the bounds inside the
    // segment.
    const float length = exit + 1e-3f;
    btVector3 from = toLocal * ToBt(r.ray.origin);
    btVector3 to = toLocal * ToBt(r.ray.GetPoint(length));
    MeshRayCallback cb(from, to);
    mesh->performRaycast(&cb, from, to);
    // The fraction starts at 1 and falls with each hit, so 1 means that nothing was struck.
    if (cb.m_hitFraction >= 1) return false;
    // For example, an exit at 10 gives a length of 10.001, and a fraction of 0.5 is then a
    // distance of 5.0005.
    hit.distance = cb.m_hitFraction * length;
    // The segment can run past maxDistance, if only by the excess added above, so the limit is
    // tested again.
    if (hit.distance > maxDistance) return false;
    hit.normal = FromBt(p.object.getWorldTransform().getBasis() * cb.normal).Normalized();
    return true;
}

// The primitives are tested against the world shape alone; only a mesh goes through its Bullet
// shape. Callers pass the distance of the best hit so far as maxDistance, which lets farther
// shapes fail early.
bool RayProxy(const RayQuery& r, float maxDistance, const ColliderProxy& p, RayShapeHit& hit) {
    const WorldShape& s = p.shape;
    switch (s.kind) {
        case ShapeKind::Box: return RayBox(r.ray, maxDistance, s.center, s.rotation, s.halfExtents, hit);
        case ShapeKind::Sphere: return RaySphere(r.ray, maxDistance, s.center, s.radius, hit);
        case ShapeKind::Capsule:
            return RayCapsule(r.ray, maxDistance, s.center, s.rotation, s.radius, s.halfHeight, hit);
        case ShapeKind::Mesh: return RayMesh(r, maxDistance, p, hit);
    }
    return false;
}

// Walks the broadphase trees near to far along the ray, leaf bodies to
// `visit`, which may shorten `reach` to prune what lies beyond.
template <class Visit>
void WalkRay(const btDbvtBroadphase& bp, std::vector<std::pair<const btDbvtNode*, float>>& stack, const RayQuery& r,
             float& reach, Visit&& visit) {
    // Gives the distance at which the ray enters a node's box, or false if it misses or the box
    // lies beyond the present reach. Reach is captured by reference, so each hit tightens later
    // tests.
    auto enterNode = [&](const btDbvtNode* n, float& t) {
        float exit;
        return RayAabb(r.ray.origin, r.inv, FromBt(n->volume.Mins()), FromBt(n->volume.Maxs()), reach, t, exit);
    };
    for (const btDbvt& tree : bp.m_sets) {
        float t = 0;
        if (!tree.m_root || !enterNode(tree.m_root, t)) continue;
        // The stack is shared between walks and keeps its capacity; only its contents are dropped
        // for each tree.
        stack.clear();
        stack.emplace_back(tree.m_root, t);
        while (!stack.empty()) {
            auto [node, enter] = stack.back();
            stack.pop_back();
            // Reach may have shrunk since this node was pushed. A node entered at 8 is dropped
            // here if a hit at 5 was found in between.
            if (enter > reach) continue;
            if (node->isleaf()) {
                auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
                // BodyOf is dereferenced without a test: MakeOwnBody and AddRigidbody set the user
                // pointer before the object enters the world, and new code that adds objects must
                // do the same.
                visit(*BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
                continue;
            }
            float t0 = 0, t1 = 0;
            bool h0 = enterNode(node->childs[0], t0);
            bool h1 = enterNode(node->childs[1], t1);
            // The nearer child goes on top.
            if (h0 && h1) {
                // The stack is popped from the top, so pushing the farther child first means the
                // nearer one is walked first. An early near hit then prunes the other.
                if (t0 < t1) {
                    stack.emplace_back(node->childs[1], t1);
                    stack.emplace_back(node->childs[0], t0);
                } else {
                    stack.emplace_back(node->childs[0], t0);
                    stack.emplace_back(node->childs[1], t1);
                }
            } else if (h0) {
                stack.emplace_back(node->childs[0], t0);
            } else if (h1) {
                stack.emplace_back(node->childs[1], t1);
            }
        }
    }
}

// The direction must not be near zero; callers test its length before coming here.
RayQuery MakeRay(Vec3 origin, Vec3 direction, uint32_t mask, bool triggers) {
    Vec3 d = direction.Normalized();
    // A zero component, negative zero included, becomes positive infinity instead of being divided
    // by.
    auto invert = [](float v) { return v != 0 ? 1.0f / v : std::numeric_limits<float>::infinity(); };
    return {{origin, d}, {invert(d.x), invert(d.y), invert(d.z)}, mask, triggers};
}

RaycastHit MakeHit(const RayQuery& r, const ColliderProxy& p, const RayShapeHit& h) {
    RaycastHit hit;
    hit.distance = h.distance;
    hit.point = r.ray.GetPoint(h.distance);
    hit.normal = h.normal;
    hit.collider = p.collider;
    return hit;
}

// One buffer serves all ray walks and saves an allocation per ray. A visit must therefore not
// start another ray walk, which would clear the stack under the one in progress.
std::vector<std::pair<const btDbvtNode*, float>>& RayStack() {
    static std::vector<std::pair<const btDbvtNode*, float>> stack;
    return stack;
}

}  // namespace

bool PhysicsSystem::Raycast(Vec3 origin, Vec3 direction, RaycastHit* hit, float maxDistance, uint32_t layerMask,
                            QueryTriggerInteraction triggers) {
    // The threshold is on the squared length, so directions shorter than 1e-6 are refused. The
    // negated comparison also turns away a maxDistance that is not a number.
    if (direction.SqrLength() < 1e-12f || !(maxDistance >= 0)) return false;
    SyncForQuery();
    const RayQuery r = MakeRay(origin, direction, layerMask, HitsTriggers(triggers));
    // Starts at the caller's limit and shrinks to the nearest hit; WalkRay reads it by reference
    // to prune.
    float reach = maxDistance;
    const ColliderProxy* best = nullptr;
    RayShapeHit bestHit;
    auto test = [&](const ColliderProxy* p) {
        RayShapeHit h;
        // Layer and trigger checks come first because they are far cheaper than the shape test. On
        // equal distances the collider tested later wins.
        if (Accepts(r, *p) && RayProxy(r, reach, *p, h) && h.distance <= reach) {
            reach = h.distance;
            best = p;
            bestHit = h;
        }
    };
    WalkRay(impl_->broadphase, RayStack(), r, reach, [&](const BodyRecord& body) {
        // A collider with its own body is reached directly, without going through the list; a
        // rigid body tests each collider it carries.
        if (body.solo) return test(body.solo);
        for (const ColliderProxy* p : body.colliders) test(p);
    });
    if (!best) return false;
    if (hit) *hit = MakeHit(r, *best, bestHit);
    return true;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                                  QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (direction.SqrLength() < 1e-12f || !(maxDistance >= 0)) return hits;
    SyncForQuery();
    const RayQuery r = MakeRay(origin, direction, layerMask, HitsTriggers(triggers));
    // Stays at maxDistance throughout, since a near hit must not hide those behind it.
    float reach = maxDistance;
    WalkRay(impl_->broadphase, RayStack(), r, reach, [&](const BodyRecord& body) {
        for (const ColliderProxy* p : body.colliders) {
            RayShapeHit h;
            if (Accepts(r, *p) && RayProxy(r, reach, *p, h)) hits.push_back(MakeHit(r, *p, h));
        }
    });
    // The walk is only roughly ordered, within one tree at a time, so the hits need sorting. Hits
    // at equal distance come in no particular order.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// --- sweeps ----------------------------------------------------------------------

namespace {

// The collider of `body` that a sweep or contact reported, by compound child.
ColliderProxy* ReportedCollider(const BodyRecord& body, int childIndex) {
    // This must come first: for a mesh the index names a triangle, not a child. A mesh has a body
    // to itself, so its single collider is the answer whatever the index says.
    if (body.colliders.size() == 1) return body.colliders[0];
    // Child i of a compound is colliders[i], because RebuildCompound adds the children in list
    // order.
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < body.colliders.size()) return body.colliders[childIndex];
    return nullptr;
}

// The nearest accepted hit of a sweep along `motion`. Contacts the motion
// does not press into (touching at the start, moving away or along) are
// passed by.
template <class BodyFilter, class ColliderFilter>
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(BodyFilter b, ColliderFilter c, Vec3 m, bool skipStartOverlap)
        : acceptBody(b), acceptCollider(c), motion(m), skipStart(skipStartOverlap) {}

    // Replaces Bullet's group and mask test altogether, so the body filter alone decides which
    // objects are swept against.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const BodyRecord* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return body && acceptBody(*body);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const BodyRecord& body = *BodyOf(r.m_hitCollisionObject);
        ColliderProxy* p = ReportedCollider(body, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        // Returning the present fraction leaves the sweep as it was, so a refused hit cannot
        // shorten it.
        if (!p || !acceptCollider(*p)) return m_closestHitFraction;
        // The limit is a share of the sweep: over a length of 10, hits within the first 0.001
        // count as touching at the start.
        if ((skipStart || body.kind == skipStartFor) && r.m_hitFraction <= 1e-4f) return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        Vec3 n = FromBt(normalInWorld ? r.m_hitNormalLocal
                                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        // The normal points from the struck surface towards the moving shape. Moving (1, 0, 0)
        // over a floor with normal (0, 1, 0) gives 0 and slides on; moving (1, -1, 0) gives -1 and
        // is a hit.
        if (Vec3::Dot(n, motion) >= 0) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hit = p;
        point = FromBt(r.m_hitPointLocal);
        normal = n.Normalized();
        return m_closestHitFraction;
    }

    BodyFilter acceptBody;
    ColliderFilter acceptCollider;
    Vec3 motion;
    bool skipStart;
    // Drops start contacts for one kind of body only, when skipStart is off; empty means no such
    // exception.
    std::optional<BodyKind> skipStartFor;
    ColliderProxy* hit = nullptr;
    Vec3 point, normal;
};

template <class B, class C>
SweepCallback<B, C> MakeSweep(B b, C c, Vec3 motion, bool skipStart) {
    return SweepCallback<B, C>(b, c, motion, skipStart);
}

// How far a cast from `origin` can go before it leaves everything there is.
float Reach(const btDbvtBroadphase& bp, Vec3 origin) {
    float reach = 0;
    for (const btDbvt& tree : bp.m_sets) {
        if (!tree.m_root) continue;
        Vec3 lo = FromBt(tree.m_root->volume.Mins()), hi = FromBt(tree.m_root->volume.Maxs());
        // Takes the larger distance to the two faces on each axis, which is the farthest corner of
        // the box. From the origin with bounds of -10 to 30 on each axis, that is (30, 30, 30),
        // about 52 long.
        Vec3 far = Vec3::Max(Vec3::Max(lo - origin, origin - lo), Vec3::Max(hi - origin, origin - hi));
        reach = std::max(reach, far.Length());
    }
    return reach + 1;
}

}  // namespace

bool PhysicsSystem::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                               uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (direction.SqrLength() < 1e-12f || !(maxDistance >= 0) || !(radius > 0)) return false;
    SyncForQuery();
    const Vec3 dir = direction.Normalized();
    // The fraction reported by Bullet is relative to this shortened length, which is why the
    // distance below is scaled by it and not by maxDistance.
    const float length = std::min(maxDistance, Reach(impl_->broadphase, origin));
    const bool withTriggers = HitsTriggers(triggers);
    auto sweep = MakeSweep([](const BodyRecord&) { return true; },
                           [&](const ColliderProxy& p) {
                               return ((layerMask >> p.layer) & 1u) && (withTriggers || !p.trigger);
                           },
                           dir, true);
    btSphereShape ball(radius);
    btTransform from = Pose(origin, {}), to = Pose(origin + dir * length, {});
    impl_->dynamics.convexSweepTest(&ball, from, to, sweep);
    if (!sweep.hit) return false;
    hit = RaycastHit{};
    hit.distance = sweep.m_closestHitFraction * length;
    hit.point = sweep.point;
    hit.normal = sweep.normal;
    hit.collider = sweep.hit->collider;
    return true;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                                    QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    if (!(radius >= 0)) return out;
    SyncForQuery();
    const bool withTriggers = HitsTriggers(triggers);
    // A temporary proxy that never enters the world; it only lends its shape, pose and bounds to
    // the tests below. The pose must be set before RefreshAabb.
    ColliderProxy probe;
    // A radius of zero is allowed and becomes a tiny ball, making the call a point test.
    probe.btShape = std::make_unique<btSphereShape>(std::max(radius, 1e-4f));
    probe.object.setCollisionShape(probe.btShape.get());
    probe.object.setWorldTransform(Pose(center, {}));
    RefreshAabb(probe);
    std::vector<BodyRecord*> bodies;
    struct Collect : btBroadphaseAabbCallback {
        std::vector<BodyRecord*>& out;
        explicit Collect(std::vector<BodyRecord*>& o) : out(o) {}
        bool process(const btBroadphaseProxy* proxy) override {
            out.push_back(BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
            return true;
        }
    } collect(bodies);
    impl_->broadphase.aabbTest(probe.aabbMin, probe.aabbMax, collect);
    for (BodyRecord* body : bodies) {
        for (ColliderProxy* p : body->colliders) {
            if (!((layerMask >> p->layer) & 1u) || (p->trigger && !withTriggers)) continue;
            // The broadphase answers for whole bodies. One carrying several colliders may overlap
            // the probe's box while this particular collider is nowhere near it.
            if (!TestAabbAgainstAabb2(probe.aabbMin, probe.aabbMax, p->aabbMin, p->aabbMax)) continue;
            if (Touching(probe, *p)) out.push_back(p->collider);
        }
    }
    return out;
}

// --- the character controller's primitives ------------------------------------------

namespace {

bool InHierarchyOf(const Collider& c, const GameObject& root) {
    return c.transform().IsChildOf(root.transform());
}

}  // namespace

// Sweeps the controller's capsule from the centre `from` along `motion`, whose length is the
// distance to cover. It tests against poses already in the physics world and, unlike SphereCast,
// does not sync transforms first. `out` is written only on a hit.
bool PhysicsSystem::SweepController(const CharacterController& cc, Vec3 from, Vec3 motion, SweepHit& out) {
    const ColliderProxy* self = cc.proxy_;
    const float length = motion.Length();
    if (!self || length < 1e-7f) return false;
    const GameObject& owner = cc.gameObject();
    const int layer = owner.layer();
    auto sweep = MakeSweep(
        [&](const BodyRecord& b) {
            // Leaves out the controller's own body, triggers and layers that the matrix separates.
            return &b != self->body && b.kind != BodyKind::Trigger && LayersCollide(layer, b.layer);
        },
        [&](const ColliderProxy& p) { return !p.trigger && !InHierarchyOf(*p.collider, owner); }, motion, false);
    // A dynamic body already pressing into the capsule is the solver's to
    // push away; it must not drag the controller along.
    sweep.skipStartFor = BodyKind::Dynamic;
    const WorldShape& s = self->shape;
    // Bullet's capsule takes the distance between the cap centres, twice halfHeight, and not the
    // total height.
    btCapsuleShape capsule(s.radius, 2 * s.halfHeight);
    impl_->dynamics.convexSweepTest(&capsule, Pose(from, {}), Pose(from + motion, {}), sweep);
    if (!sweep.hit) return false;
    // Measured along the motion: a fraction of 0.25 over a motion of 2 allows 0.5.
    out.distance = sweep.m_closestHitFraction * length;
    out.point = sweep.point;
    out.normal = sweep.normal;
    return true;
}

// Looks for ground with a short ray from 0.05 above the point to 0.05 below it, so ground slightly
// higher or lower than the point is still found. The controller's row of the layer matrix serves
// directly as the ray's layer mask.
bool PhysicsSystem::GroundBelow(const CharacterController& cc, Vec3 point, Vec3& normal) {
    RaycastHit hit;
    const float probe = 0.05f;
    if (!Raycast(point + Vec3{0, probe, 0}, Vec3::Down(), &hit, 2 * probe, collisionMatrix_[cc.gameObject().layer()],
                 QueryTriggerInteraction::Ignore) ||
        hit.collider.get() == &cc) {
        return false;
    }
    normal = hit.normal;
    return true;
}

namespace {

struct PenetrationTest : btCollisionWorld::ContactResultCallback {
    PenetrationTest(const btCollisionObject* s, const PhysicsSystem& sys, const GameObject& o)
        : self(s), system(sys), owner(o), layer(o.layer()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const BodyRecord* b = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // Only what stays put or moves on its own schedule pushes the controller.
        return b && b->object != self && b->kind != BodyKind::Trigger && b->kind != BodyKind::Dynamic &&
               system.LayersCollide(layer, b->layer);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int index0,
                             const btCollisionObjectWrapper* b, int, int index1) override {
        // Bullet may hand over the pair in either order, and both the child index and the
        // direction of the normal depend on it.
        const bool selfFirst = a->getCollisionObject() == self;
        const btCollisionObject* other = selfFirst ? b->getCollisionObject() : a->getCollisionObject();
        const ColliderProxy* p = ReportedCollider(*BodyOf(other), selfFirst ? index1 : index0);
        if (!p || p->trigger || p->collider->transform().IsChildOf(owner.transform())) return 0;
        // Contact distance is negative while the shapes overlap. As deepest starts at 0, contacts
        // that are merely close are passed over.
        const float depth = -cp.getDistance();
        if (depth > deepest) {
            deepest = depth;
            // The normal on B points towards A. It pushes the controller out as it stands when the
            // controller is A, and must be reversed when it is B.
            push = FromBt(selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
        }
        return 0;
    }

    const btCollisionObject* self;
    const PhysicsSystem& system;
    const GameObject& owner;
    int layer;
    float deepest = 0;
    Vec3 push;
};

}  // namespace

// Returns a centre moved out of the surrounding geometry and leaves the transform alone; applying
// the result is up to the caller. The collision object is only borrowed for the tests and gets its
// old pose back.
Vec3 PhysicsSystem::Depenetrate(const CharacterController& cc, Vec3 center) {
    ColliderProxy* self = cc.proxy_;
    if (!self) return center;
    const btTransform saved = self->object.getWorldTransform();
    // Corners push from two sides: a few rounds of the deepest contact.
    for (int round = 0; round < 4; ++round) {
        self->object.setWorldTransform(Pose(center, {}));
        // A fresh test each round, because the last push may have cleared one contact and changed
        // the depth of others. Overlapping a wall by 0.2 and a floor by 0.1 takes one round for
        // each.
        PenetrationTest test(&self->object, *this, cc.gameObject());
        impl_->dynamics.contactTest(&self->object, test);
        // Overlaps below 1e-4 are left in place, which also ends the loop when there is no
        // contact.
        if (test.deepest < 1e-4f) break;
        center += test.push * test.deepest;
    }
    self->object.setWorldTransform(saved);
    return center;
}

// To be called after the controller's transform has been set, so that sweeps and rays in the same
// frame meet the capsule at its new place.
void PhysicsSystem::ControllerMoved(const CharacterController& cc) {
    ColliderProxy* p = cc.proxy_;
    if (!p) return;
    // Recording the version makes the next SyncCollider see this move as already done.
    p->version = cc.transform().Version();
    p->shape = cc.ComputeWorldShape();
    // Only a change of size needs a new Bullet shape; a plain move takes the cheaper path below.
    if (!SameSize(p->shape, p->builtShape)) {
        Reshape(*p);
        return;
    }
    p->object.setWorldTransform(Pose(p->shape.center, p->shape.rotation));
    RefreshAabb(*p);
    impl_->dynamics.updateSingleAabb(&p->object);
}

}  // namespace engine
