#include "platform/nav/navigation_system.h"

#include "platform/log/log.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/recast_build.h"
#include "platform/physics/character_controller.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr int kMaxAgents = 512;
// Sizes the crowd's neighbour grid (cells three times this). Cells much
// wider than an agent's neighbour range fill up, and a crowded agent then
// overlooks some of its neighbours.
constexpr float kNeighbourGridRadius = 1;
// How far from an agent (or a destination) the mesh may be and still count.
constexpr float kPlaceExtents[3] = {2, 4, 2};
// At most this many agents get the crowd's full update in one frame (path
// upkeep, neighbours, steering, avoidance); a larger crowd takes turns.
constexpr int kThinkersPerFrame = 25;
// A destination that moved only a little from where the path was last
// planned to (a chased target) drags the path's end along instead of
// replanning: less than this, or than this share of the agent's distance
// from it, since the way to a far target matters less.
constexpr float kReplanDistance = 1;
constexpr float kReplanShare = 0.1f;

struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

void Store(Vec3 v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vec3 Load(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

struct NavigationWorld {
    NavMeshPtr mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter filter;
    unsigned frame = 0;                   // crowd updates so far, to take turns by
    std::vector<dtCrowdAgent*> coasting;  // this frame's agents that sit out the crowd update

    // The mesh point nearest `p` within `extents`.
    bool Nearest(Vec3 p, const float* extents, dtPolyRef& ref, Vec3& point) const {
        if (!query) return false;
        float center[3], nearest[3];
        Store(p, center);
        if (dtStatusFailed(query->findNearestPoly(center, extents, &filter, &ref, nearest)) || !ref) return false;
        point = Load(nearest);
        return true;
    }

    // An agent sitting out the crowd update keeps the velocity it chose and
    // slides along the mesh, as the crowd would move it.
    void Coast(dtCrowdAgent& ag, float dt) {
        if (dtVlenSqr(ag.vel) == 0) return;  // the crowd zeroes a velocity it deems still
        float pos[3];
        dtVmad(pos, ag.npos, ag.vel, dt);
        ag.corridor.movePosition(pos, query.get(), &filter);
        dtVcopy(ag.npos, ag.corridor.getPos());
        if (ag.targetState == DT_CROWDAGENT_TARGET_NONE) ag.corridor.reset(ag.corridor.getFirstPoly(), ag.npos);
    }

    // True when the agent can go on with the path it has (or is being
    // planned) to reach `target`: the target is the same, or, when `drag`,
    // the end of a complete path could be dragged there in a straight walk.
    // A dragged path may be a little longer than the best one, which is why
    // the caller drags only near where it last planned to.
    bool KeepPath(dtCrowdAgent& ag, dtPolyRef ref, const float* target, bool drag) {
        if (ag.targetState == DT_CROWDAGENT_TARGET_NONE || ag.targetState == DT_CROWDAGENT_TARGET_FAILED) return false;
        if (ag.targetRef == ref && dtVdistSqr(ag.targetPos, target) < 1e-6f) return true;
        if (!drag || ag.targetState != DT_CROWDAGENT_TARGET_VALID || ag.corridor.getLastPoly() != ag.targetRef) {
            return false;
        }
        // Short of the target's polygon the walk met a wall: the caller then
        // replans, which replaces the half-dragged path.
        if (!ag.corridor.moveTargetPosition(target, query.get(), &filter) || ag.corridor.getLastPoly() != ref) {
            return false;
        }
        ag.targetRef = ref;
        dtVcopy(ag.targetPos, target);
        return true;
    }
};

NavigationSystem::NavigationSystem(World& world) : world_(world), impl_(std::make_unique<NavigationWorld>()) {
    // Agents enabled before the system existed join now.
    for (NavMeshAgent* a : world.FindObjectsOfType<NavMeshAgent>()) {
        a->system_ = this;
        AddAgent(*a);
    }
}

NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* a : agents_) {
        a->system_ = nullptr;
        a->crowdIndex_ = -1;
    }
}

bool NavigationSystem::hasNavMesh() const { return impl_->mesh != nullptr; }

// --- building --------------------------------------------------------------------

void NavigationSystem::OnSceneLoaded(Scene&) { BuildFromScenes(); }

void NavigationSystem::OnSceneUnloading(Scene& scene) { BuildFromScenes(&scene); }

void NavigationSystem::BuildFromScenes(const Scene* except) {
    NavMeshBuildSettings settings;
    for (const auto& scene : world_.Scenes()) {
        if (scene.get() != except && scene->settings().contains("navigation")) {
            settings = NavMeshBuildSettings::FromSceneSettings(scene->settings(), scene->name());
        }
    }
    TriangleMesh geometry;
    for (GameObject* go : world_.Objects()) {
        if (!go->isStatic() || !go->activeInHierarchy() || go->IsDestroying() || !go->scene() ||
            go->scene() == except) {
            continue;
        }
        for (Collider* c : go->GetComponents<Collider>()) {
            if (c->isActiveAndEnabled() && !c->isTrigger() && !dynamic_cast<CharacterController*>(c)) {
                c->AppendTriangles(geometry);
            }
        }
    }
    if (geometry.empty()) {
        // A menu scene has no level: no mesh, and nothing to say about it.
        Clear();
        return;
    }
    Build(geometry, settings);
}

bool NavigationSystem::Build(const TriangleMesh& geometry, const NavMeshBuildSettings& settings) {
    std::string error;
    NavMeshPtr mesh = BuildNavMesh(geometry, settings, error);
    if (!mesh) {
        log::Error("Navigation: no navigation mesh: {}", error);
        Clear();
        return false;
    }
    for (NavMeshAgent* a : agents_) Unplace(*a);
    NavigationWorld& w = *impl_;
    w.crowd.reset();
    w.query.reset(dtAllocNavMeshQuery());
    w.mesh = std::move(mesh);
    w.query->init(w.mesh.get(), 2048);
    w.crowd.reset(dtAllocCrowd());
    w.crowd->init(kMaxAgents, kNeighbourGridRadius, w.mesh.get());
    // Avoidance qualities from low to high: more samples, finer grids.
    const struct {
        unsigned char divs, rings, depth;
    } quality[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 2}, {7, 2, 3}};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p = *w.crowd->getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = quality[i].divs;
        p.adaptiveRings = quality[i].rings;
        p.adaptiveDepth = quality[i].depth;
        w.crowd->setObstacleAvoidanceParams(i, &p);
    }
    settings_ = settings;
    for (NavMeshAgent* a : agents_) {
        if (Place(*a, a->transform().position() - Vec3{0, a->baseOffset_, 0}) && a->hasDestination_) {
            RequestDestination(*a);
        }
    }
    return true;
}

void NavigationSystem::Clear() {
    for (NavMeshAgent* a : agents_) Unplace(*a);
    impl_->crowd.reset();
    impl_->query.reset();
    impl_->mesh.reset();
}

bool NavigationSystem::SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance) const {
    hit = {};
    if (!(maxDistance >= 0)) return false;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref;
    Vec3 point;
    if (!impl_->Nearest(source, extents, ref, point)) return false;
    const float d = Vec3::Distance(point, source);
    if (d > maxDistance) return false;
    hit = {point, d, true};
    return true;
}

bool NavigationSystem::CalculatePath(Vec3 source, Vec3 target, NavMeshPath& path) const {
    path = {};
    const NavigationWorld& w = *impl_;
    dtPolyRef startRef, endRef;
    Vec3 start, end;
    if (!w.Nearest(source, kPlaceExtents, startRef, start) || !w.Nearest(target, kPlaceExtents, endRef, end)) {
        return false;
    }
    constexpr int kMaxPolys = 256;
    dtPolyRef polys[kMaxPolys];
    int polyCount = 0;
    float from[3], to[3];
    Store(start, from);
    Store(end, to);
    const dtStatus found = w.query->findPath(startRef, endRef, from, to, &w.filter, polys, &polyCount, kMaxPolys);
    if (dtStatusFailed(found) || polyCount == 0) return false;
    // A path that stops short ends at its last polygon's point nearest the target.
    if (polys[polyCount - 1] != endRef) w.query->closestPointOnPoly(polys[polyCount - 1], to, to, nullptr);

    float corners[kMaxPolys * 3];
    int cornerCount = 0;
    if (dtStatusFailed(w.query->findStraightPath(from, to, polys, polyCount, corners, nullptr, nullptr, &cornerCount,
                                                 kMaxPolys))) {
        return false;
    }
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(Load(corners + 3 * i));
    const bool partial = polys[polyCount - 1] != endRef || dtStatusDetail(found, DT_PARTIAL_RESULT);
    path.status = partial ? NavMeshPath::Status::Partial : NavMeshPath::Status::Complete;
    return true;
}

// --- agents --------------------------------------------------------------------------

void NavigationSystem::AddAgent(NavMeshAgent& a) {
    agents_.push_back(&a);
    if (impl_->crowd && !Place(a, a.transform().position() - Vec3{0, a.baseOffset_, 0})) {
        log::Error("NavMeshAgent on '{}': no navigation mesh near {:.2f}, {:.2f}, {:.2f}", a.gameObject().name(),
                   a.transform().position().x, a.transform().position().y, a.transform().position().z);
    }
}

void NavigationSystem::RemoveAgent(NavMeshAgent& a) {
    Unplace(a);
    std::erase(agents_, &a);
}

namespace {

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = std::max(0.05f, a.radius());
    p.height = std::max(0.1f, a.height());
    p.maxAcceleration = std::max(0.0f, a.acceleration());
    p.maxSpeed = std::max(0.0f, a.speed());
    // Neighbours and walls within this range are steered around; every
    // avoidance sample is tested against each of them.
    p.collisionQueryRange = p.radius * 4;
    p.pathOptimizationRange = p.radius * 30;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (a.obstacleAvoidanceType() != ObstacleAvoidanceType::None) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(a.obstacleAvoidanceType()) - 1);
    }
    return p;
}

}  // namespace

bool NavigationSystem::Place(NavMeshAgent& a, Vec3 position) {
    Unplace(a);
    dtPolyRef ref;
    Vec3 point;
    if (!impl_->crowd || !impl_->Nearest(position, kPlaceExtents, ref, point)) return false;
    float pos[3];
    Store(point, pos);
    const dtCrowdAgentParams params = ParamsOf(a);
    a.crowdIndex_ = impl_->crowd->addAgent(pos, &params);
    if (a.crowdIndex_ < 0) {
        log::Error("NavMeshAgent on '{}': more than {} agents at once", a.gameObject().name(), kMaxAgents);
        return false;
    }
    a.placed_ = point + Vec3{0, a.baseOffset_, 0};
    a.transform().SetPosition(a.placed_);
    a.velocity_ = {};
    return true;
}

void NavigationSystem::Unplace(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0 && impl_->crowd) impl_->crowd->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    a.velocity_ = {};
}

void NavigationSystem::ApplyParameters(NavMeshAgent& a) {
    if (a.crowdIndex_ < 0) return;
    const dtCrowdAgentParams params = ParamsOf(a);
    impl_->crowd->updateAgentParameters(a.crowdIndex_, &params);
}

bool NavigationSystem::RequestDestination(NavMeshAgent& a) {
    constexpr float kUnknown = std::numeric_limits<float>::infinity();
    a.arrived_ = false;
    dtPolyRef ref;
    Vec3 point;
    if (a.crowdIndex_ < 0 || !impl_->Nearest(a.destination_, kPlaceExtents, ref, point)) {
        a.remaining_ = kUnknown;
        return false;
    }
    float target[3];
    Store(point, target);
    dtCrowdAgent& ag = *impl_->crowd->getEditableAgent(a.crowdIndex_);
    const float strayed = Vec3::Distance(point, a.plannedTo_);
    const bool drag = strayed < std::max(kReplanDistance, kReplanShare * Vec3::Distance(Load(ag.npos), a.plannedTo_));
    if (!a.isStopped_ && impl_->KeepPath(ag, ref, target, drag)) {
        return true;  // what is left of the path is brought up to date next frame
    }
    a.remaining_ = kUnknown;
    if (a.isStopped_) return true;
    a.plannedTo_ = point;
    return impl_->crowd->requestMoveTarget(a.crowdIndex_, ref, target);
}

void NavigationSystem::Stop(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0) impl_->crowd->resetMoveTarget(a.crowdIndex_);
}

void NavigationSystem::Update(float dt) {
    NavigationWorld& w = *impl_;
    if (!w.crowd || dt <= 0) return;
    // Moved by hand since the last frame: the agent goes where its object is.
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ >= 0 && (a->transform().position() - a->placed_).SqrLength() > 1e-8f) {
            Vec3 moved = a->transform().position() - Vec3{0, a->baseOffset_, 0};
            if (Place(*a, moved) && a->hasDestination_) RequestDestination(*a);
        }
    }
    // An empty crowd would still walk all its slots.
    if (std::none_of(agents_.begin(), agents_.end(), [](const NavMeshAgent* a) { return a->crowdIndex_ >= 0; })) {
        return;
    }
    StepCrowd(dt);
    for (NavMeshAgent* a : std::vector<NavMeshAgent*>(agents_)) {
        if (a->crowdIndex_ >= 0) Follow(*a, dt);
    }
}

void NavigationSystem::StepCrowd(float dt) {
    NavigationWorld& w = *impl_;
    // Agents take turns by crowd slot, so a run always repeats the same way.
    const int interval = (static_cast<int>(agents_.size()) + kThinkersPerFrame - 1) / kThinkersPerFrame;
    const float satOut = dt * static_cast<float>(interval - 1);
    ++w.frame;
    w.coasting.clear();
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        dtCrowdAgent& ag = *w.crowd->getEditableAgent(a->crowdIndex_);
        // Its velocity changes on its turns only, by a whole interval's worth.
        ag.params.maxAcceleration = std::max(0.0f, a->acceleration_) * static_cast<float>(interval);
        if (ag.state != DT_CROWDAGENT_STATE_WALKING) continue;
        if ((static_cast<unsigned>(a->crowdIndex_) + w.frame) % interval == 0) {
            // The crowd's clocks for replanning and tidying paths tick on its
            // turns only: they get the frames it sat out.
            ag.targetReplanTime += satOut;
            ag.topologyOptTime += satOut;
        } else {
            // Marked invalid, it is left out of the crowd's upkeep but still
            // an obstacle the others steer around.
            ag.state = DT_CROWDAGENT_STATE_INVALID;
            w.coasting.push_back(&ag);
        }
    }
    w.crowd->update(dt, nullptr);
    for (dtCrowdAgent* ag : w.coasting) {
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        w.Coast(*ag, dt);
    }
}

void NavigationSystem::Follow(NavMeshAgent& a, float dt) {
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(a.crowdIndex_);
    const Vec3 pos = Load(ag->npos);
    a.velocity_ = Load(ag->vel);
    a.placed_ = pos + Vec3{0, a.baseOffset_, 0};
    Transform& t = a.transform();
    t.SetPosition(a.placed_);
    // Turn toward where it walks.
    Vec3 flat{a.velocity_.x, 0, a.velocity_.z};
    if (flat.SqrLength() > 0.01f && a.angularSpeed_ > 0) {
        t.SetRotation(Quat::RotateTowards(t.rotation(), Quat::LookRotation(flat), a.angularSpeed_ * dt));
    }
    // What is left of the path: through its next corners, then straight on.
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        float d = 0;
        Vec3 from = pos;
        for (int i = 0; i < ag->ncorners; ++i) {
            Vec3 corner = Load(&ag->cornerVerts[i * 3]);
            d += Vec3::Distance(from, corner);
            from = corner;
        }
        const bool reachesEnd = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
        if (!reachesEnd) d += Vec3::Distance(from, Load(ag->targetPos));
        a.remaining_ = d;
        // Brake in time to come to rest at the stopping distance. At rest it
        // stays braked, so renewing a destination it has reached does not
        // nudge it on, frame by frame, past its stopping distance.
        const float room = d - a.stoppingDistance_;
        if (room <= 0.01f) {
            impl_->crowd->resetMoveTarget(a.crowdIndex_);
            a.arrived_ = true;
        }
        const float speed = std::max(0.0f, a.speed_);
        ag->params.maxSpeed =
            a.arrived_ ? 0 : std::min(speed, std::sqrt(2 * std::max(a.acceleration_, 0.0f) * std::max(room, 0.0f)));
    } else if (a.arrived_) {
        a.remaining_ = Vec3::Distance(pos, a.destination_);
    }
}

bool NavigationSystem::PathPending(const NavMeshAgent& a) const {
    if (a.crowdIndex_ < 0 || !a.hasDestination_ || a.isStopped_ || a.arrived_) return false;
    const unsigned char s = impl_->crowd->getAgent(a.crowdIndex_)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace engine
