/*
 * Keeps what an agent has been asked to do and passes each change to the world's navigation
 * system, which plans the path and moves the object. Enabling registers the agent there; parameter
 * setters called before that only store their values. State is shared: the system writes
 * crowdIndex_ and remaining_, and the queries here read them.
 */
#include "platform/nav/nav_agent.h"

#include "platform/log/log.h"
#include "platform/nav/navigation_system.h"

namespace engine {

void NavMeshAgent::OnEnable() {
    system_ = NavigationSystem::Of(world());
    if (!system_) {
        log::Error("NavMeshAgent on '{}': this world has no navigation (InstallNavigation was not called)",
                   gameObject().name());
        // Not final: a NavigationSystem created later sets system_ on agents that already exist.
        return;
    }
    system_->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    // This sets crowdIndex_ to -1 but keeps system_, so parameter changes made while disabled stop
    // at that index.
    if (system_) system_->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    if (!system_ || !isActiveAndEnabled()) {
        log::Error("NavMeshAgent.SetDestination on '{}': the agent is not active", gameObject().name());
        return false;
    }
    destination_ = target;
    hasDestination_ = true;
    // Without a mesh yet the destination waits for one.
    return system_->RequestDestination(*this);
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    arrived_ = false;
    remaining_ = 0;
    if (system_) system_->Stop(*this);
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    if (stopped == isStopped_) return;
    // Set before the calls below, because RequestDestination plans nothing while this is true.
    isStopped_ = stopped;
    if (!system_) return;
    if (stopped) system_->Stop(*this);
    else if (hasDestination_ && !arrived_) system_->RequestDestination(*this);
}

bool NavMeshAgent::Warp(Vec3 position) {
    if (!system_ || !isActiveAndEnabled()) {
        log::Error("NavMeshAgent.Warp on '{}': the agent is not active", gameObject().name());
        return false;
    }
    if (!system_->Place(*this, position)) return false;
    // Place removes the agent from the crowd and adds it anew, which loses its target, so an
    // unfinished walk is requested again.
    if (hasDestination_ && !arrived_) system_->RequestDestination(*this);
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_) return 0;
    if (crowdIndex_ < 0 || pathPending()) return std::numeric_limits<float>::infinity();
    return remaining_;
}

bool NavMeshAgent::hasPath() const { return hasDestination_ && crowdIndex_ >= 0 && !pathPending(); }

bool NavMeshAgent::pathPending() const { return system_ && system_->PathPending(*this); }

void NavMeshAgent::ParametersChanged() {
    if (system_) system_->ApplyParameters(*this);
}

void NavMeshAgent::SetSpeed(float s) {
    speed_ = std::max(0.0f, s);
    ParametersChanged();
}

void NavMeshAgent::SetAcceleration(float a) {
    acceleration_ = std::max(0.0f, a);
    ParametersChanged();
}

void NavMeshAgent::SetObstacleAvoidanceType(ObstacleAvoidanceType t) {
    avoidance_ = t;
    ParametersChanged();
}

void NavMeshAgent::SetRadius(float r) {
    // Neighbours are looked for within four radii, so the floor of 0.05 still gives a range of
    // 0.2.
    radius_ = std::max(0.05f, r);
    ParametersChanged();
}

void NavMeshAgent::SetHeight(float h) {
    height_ = std::max(0.1f, h);
    ParametersChanged();
}

}  // namespace engine
