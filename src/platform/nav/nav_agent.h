#pragma once
// An agent that walks its object along the navigation mesh toward a
// destination, steering around other agents. Each frame the navigation
// system moves the object (its position is the point on the mesh plus
// `baseOffset` up) and turns it toward where it walks. A disabled agent
// keeps its place; moving the object by hand puts the agent there.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

#include <limits>

namespace engine {

class NavigationSystem;

enum class ObstacleAvoidanceType { None, LowQuality, MedQuality, GoodQuality, HighQuality };
template <>
struct EnumNames<ObstacleAvoidanceType> {
    static constexpr std::pair<ObstacleAvoidanceType, const char*> values[] = {
        {ObstacleAvoidanceType::None, "None"},
        {ObstacleAvoidanceType::LowQuality, "LowQuality"},
        {ObstacleAvoidanceType::MedQuality, "MedQuality"},
        {ObstacleAvoidanceType::GoodQuality, "GoodQuality"},
        {ObstacleAvoidanceType::HighQuality, "HighQuality"}};
};

class NavMeshAgent final : public Component {
public:
    // Starts walking to the mesh point nearest `target`; false when the agent
    // is not on a mesh or nothing walkable is near the target.
    bool SetDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    // Stops in place and forgets the destination.
    void ResetPath();

    // A stopped agent keeps its destination and walks on when resumed.
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped);

    // Moves straight to the mesh point nearest `position`; false if there is none.
    bool Warp(Vec3 position);

    // Along the path to the destination; infinite while the path is being
    // worked out, 0 with no destination.
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const;
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    Vec3 velocity() const { return velocity_; }

    float speed() const { return speed_; }
    void SetSpeed(float s);
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float a);
    // Degrees per second it turns toward where it walks.
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float a) { angularSpeed_ = a; }
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float d) { stoppingDistance_ = std::max(0.0f, d); }
    ObstacleAvoidanceType obstacleAvoidanceType() const { return avoidance_; }
    void SetObstacleAvoidanceType(ObstacleAvoidanceType t);
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    float baseOffset() const { return baseOffset_; }
    void SetBaseOffset(float o) { baseOffset_ = o; }

    static void Reflect(Fields<NavMeshAgent>& f) {
        f("speed", &NavMeshAgent::speed_)("acceleration", &NavMeshAgent::acceleration_)(
            "angularSpeed", &NavMeshAgent::angularSpeed_)("stoppingDistance", &NavMeshAgent::stoppingDistance_)(
            "obstacleAvoidanceType", &NavMeshAgent::avoidance_)("radius", &NavMeshAgent::radius_)(
            "height", &NavMeshAgent::height_)("baseOffset", &NavMeshAgent::baseOffset_);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    void ParametersChanged();

    float speed_ = 3.5f;
    float acceleration_ = 8;
    float angularSpeed_ = 120;
    float stoppingDistance_ = 0;
    ObstacleAvoidanceType avoidance_ = ObstacleAvoidanceType::HighQuality;
    float radius_ = 0.5f;
    float height_ = 2;
    float baseOffset_ = 0;

    NavigationSystem* system_ = nullptr;
    int crowdIndex_ = -1;
    Vec3 destination_{};
    bool hasDestination_ = false;
    bool isStopped_ = false;
    bool arrived_ = false;
    Vec3 velocity_{};
    Vec3 placed_{};     // where the system last put the object
    Vec3 plannedTo_{};  // where its path was last planned to
    float remaining_ = 0;
};

}  // namespace engine
