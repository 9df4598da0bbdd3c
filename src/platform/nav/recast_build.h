#pragma once
// Internal to platform/nav: turns triangles into a Detour navigation mesh
// with Recast. No public header includes this file.

#include "platform/nav/nav_mesh.h"
#include "platform/physics/triangle_mesh.h"

#include <memory>
#include <string>

class dtNavMesh;

namespace engine {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// Null with `error` set when nothing walkable came out or a step failed.
NavMeshPtr BuildNavMesh(const TriangleMesh& geometry, const NavMeshBuildSettings& settings, std::string& error);

}  // namespace engine
