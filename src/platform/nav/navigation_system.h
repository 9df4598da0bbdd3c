#pragma once
// Navigation for one engine World, on Recast (building) and Detour/
// DetourCrowd (queries and agents), kept out of sight. It rebuilds the mesh
// as scenes load and unload and moves the agents after the frame's ticks.

#include "platform/nav/nav_mesh.h"
#include "platform/physics/triangle_mesh.h"
#include "platform/scene/world.h"

#include <memory>
#include <vector>

namespace engine {

class NavMeshAgent;
struct NavigationWorld;

class NavigationSystem final : public System {
public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;

    void Update(float dt) override;
    void OnSceneLoaded(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;
    int Order() const override { return 100; }

    // Builds from the static geometry of the loaded scenes but `except`,
    // with the settings of the last of them that has any.
    void BuildFromScenes(const Scene* except = nullptr);
    // Builds from explicit triangles (tests, tools); false (logged) on failure.
    bool Build(const TriangleMesh& geometry, const NavMeshBuildSettings& settings);
    void Clear();
    bool hasNavMesh() const;
    const NavMeshBuildSettings& settings() const { return settings_; }

    bool SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance) const;
    bool CalculatePath(Vec3 source, Vec3 target, NavMeshPath& path) const;

    static NavigationSystem* Of(World& world) { return world.GetSystem<NavigationSystem>(); }

private:
    friend class NavMeshAgent;
    void AddAgent(NavMeshAgent& a);
    void RemoveAgent(NavMeshAgent& a);
    void ApplyParameters(NavMeshAgent& a);
    bool RequestDestination(NavMeshAgent& a);
    void Stop(NavMeshAgent& a);
    bool Place(NavMeshAgent& a, Vec3 position);
    void Unplace(NavMeshAgent& a);
    // The crowd's update. A large crowd takes turns at its costly upkeep,
    // each agent coasting on between its turns.
    void StepCrowd(float dt);
    void Follow(NavMeshAgent& a, float dt);
    bool PathPending(const NavMeshAgent& a) const;

    World& world_;
    std::unique_ptr<NavigationWorld> impl_;
    std::vector<NavMeshAgent*> agents_;
    NavMeshBuildSettings settings_;
};

}  // namespace engine
