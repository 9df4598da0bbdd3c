#pragma once
// The navigation mesh as game code uses it, and how it is built. The mesh
// is made from the static level geometry (the colliders of objects marked
// static) of every loaded scene when a scene finishes loading, and made
// again when one loads or unloads; the agent's size and reach come from the
// scene setting "navigation": {"agentRadius", "agentHeight", "agentClimb",
// "agentSlope"} (optional "cellSize", "cellHeight").

#include "platform/math/quat.h"
#include "platform/scene/scene.h"

namespace engine {

class NavigationSystem;
class World;

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float agentClimb = 0.4f;   // highest step an agent walks up
    float agentSlope = 45;     // steepest walkable slope, degrees
    float cellSize = 0;        // voxel width; 0 picks one from the radius
    float cellHeight = 0;      // voxel height; 0 picks one from the cell size

    // Reads the "navigation" member of scene settings; wrong values are
    // logged and keep their defaults.
    static NavMeshBuildSettings FromSceneSettings(const Json& settings, const std::string& sceneName);
};

struct NavMeshHit {
    Vec3 position;
    float distance = 0;
    bool hit = false;
};

class NavMesh {
public:
    static constexpr int kAllAreas = -1;
    // The nearest point of the mesh within `maxDistance` of `source`. The
    // mesh has a single area, so every mask finds it.
    static bool SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance, int areaMask = kAllAreas);
};

// Adds the navigation system to `world` (once; a second call returns the first).
NavigationSystem* InstallNavigation(World& world);

}  // namespace engine
