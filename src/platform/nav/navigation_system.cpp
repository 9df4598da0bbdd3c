#include "platform/nav/navigation_system.h"

#include "platform/log/log.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/recast_build.h"
#include "platform/physics/character_controller.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>

namespace engine {
namespace {

constexpr int kMaxAgents = 512;
constexpr float kMaxAgentRadius = 4;
// How far from an agent (or a destination) the mesh may be and still count.
constexpr float kPlaceExtents[3] = {2, 4, 2};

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

    // The mesh point nearest `p` within `extents`.
    bool Nearest(Vec3 p, const float* extents, dtPolyRef& ref, Vec3& point) const {
        if (!query) return false;
        float center[3], nearest[3];
        Store(p, center);
        if (dtStatusFailed(query->findNearestPoly(center, extents, &filter, &ref, nearest)) || !ref) return false;
        point = Load(nearest);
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
    w.crowd->init(kMaxAgents, std::max(kMaxAgentRadius, settings.agentRadius), w.mesh.get());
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
    a.arrived_ = false;
    if (a.crowdIndex_ < 0) return false;
    dtPolyRef ref;
    Vec3 point;
    if (!impl_->Nearest(a.destination_, kPlaceExtents, ref, point)) return false;
    if (a.isStopped_) return true;
    float target[3];
    Store(point, target);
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
    w.crowd->update(dt, nullptr);
    for (NavMeshAgent* a : std::vector<NavMeshAgent*>(agents_)) {
        if (a->crowdIndex_ >= 0) Follow(*a, dt);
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
        // Brake in time to come to rest at the stopping distance.
        const float room = d - a.stoppingDistance_;
        if (room <= 0.01f) {
            impl_->crowd->resetMoveTarget(a.crowdIndex_);
            a.arrived_ = true;
        }
        const float speed = std::max(0.0f, a.speed_);
        ag->params.maxSpeed = std::min(speed, std::sqrt(2 * std::max(a.acceleration_, 0.0f) * std::max(room, 0.0f)));
        if (a.arrived_) ag->params.maxSpeed = speed;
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
