#pragma once
// The navigation mesh as game code uses it, and how it is built. The mesh
// is made from the static level geometry (the colliders of objects marked
// static) of every loaded scene when a scene finishes loading, and made
// again when one loads or unloads; the agent's size and reach come from the
// scene setting "navigation": {"agentRadius", "agentHeight", "agentClimb",
// "agentSlope"} (optional "cellSize", "cellHeight").

#include "platform/math/quat.h"
#include "platform/scene/scene.h"

#include <vector>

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

// A way over the mesh: its corners from the start to the end, both on the
// mesh. A partial path ends at the mesh point nearest the target it could
// reach; an invalid one has no corners.
struct NavMeshPath {
    enum class Status { Complete, Partial, Invalid };
    Status status = Status::Invalid;
    std::vector<Vec3> corners;

    // Along the corners; 0 for an invalid path.
    float Length() const;
};

class NavMesh {
public:
    static constexpr int kAllAreas = -1;
    // The nearest point of the mesh within `maxDistance` of `source`. The
    // mesh has a single area, so every mask finds it.
    static bool SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance, int areaMask = kAllAreas);
    // The shortest way from the mesh point nearest `source` to the one nearest
    // `target` (each looked for within the reach agents have); false, with an
    // invalid path, when either has no mesh near it.
    static bool CalculatePath(Vec3 source, Vec3 target, NavMeshPath& path, int areaMask = kAllAreas);
    // The corners of a walk that gets there, first and last included; false,
    // with none, when there is no such walk (the way stops short, or either
    // end has no mesh near it).
    static bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners);
};

// Adds the navigation system to `world` (once; a second call returns the first).
NavigationSystem* InstallNavigation(World& world);

}  // namespace engine
