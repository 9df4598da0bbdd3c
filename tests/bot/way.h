#pragma once
// The way from one point to another as a player would walk it: the
// navigation mesh's path, carried on through doorways the mesh does not
// cross (a doorway with no floor under its wall) and, for its last few
// metres, off the mesh straight to a target in plain reach (a small room
// the mesh left out). Each such leg is kept, for the report: they are holes
// in the mesh that the level's monsters cannot walk either.

#include "platform/nav/nav_mesh.h"

#include <vector>

namespace playtest {

class LevelMap;

struct OffMeshLeg {
    engine::Vec3 from, to;
};

struct Way {
    engine::NavMeshPath path;  // Complete when it gets there, legs included
    std::vector<OffMeshLeg> offMesh;

    bool Arrives() const { return path.status == engine::NavMeshPath::Status::Complete; }
};

Way FindWay(engine::Vec3 from, engine::Vec3 to, const LevelMap& map);

}  // namespace playtest
