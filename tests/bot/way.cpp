#include "bot/way.h"

#include "bot/level_map.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "world/door_item.h"

#include <cmath>
#include <optional>

using engine::NavMesh;
using engine::NavMeshPath;
using engine::Vec3;

namespace playtest {
namespace {

constexpr float kPlainReach = 4;    // the last leg walked off the mesh, at most
constexpr float kDoorSide = 1.25f;  // where to stand either side of a door
constexpr float kOnMesh = 1;        // ... found on the mesh this near
constexpr int kDoorways = 3;        // doorways off the mesh on one way, at most
constexpr float kKnee = 0.5f;       // heights at which a leg must be clear of walls
constexpr float kChest = 1.3f;

Vec3 Level(Vec3 v) { return {v.x, 0, v.z}; }

// Nothing in the way at that height but doors (they open as one comes, or
// the planner sees to them) and the player's own body.
bool Clear(Vec3 a, Vec3 b, float height) {
    const Vec3 up{0, height, 0};
    const Vec3 d = b - a;
    const float length = d.Length();
    if (length < 1e-3f) return true;
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(a + up, d, length)) {
        engine::GameObject& go = hit.collider->gameObject();
        if (!go.CompareTag("Player") && !go.GetComponentInParent<Door_Item>()) return false;
    }
    return true;
}

// No wall at knee or chest height. The ground is not asked: a section of
// the level out of sight has its colliders switched off.
bool Walkable(Vec3 a, Vec3 b) { return Clear(a, b, kKnee) && Clear(a, b, kChest); }

struct Doorway {
    Vec3 a, b;  // on the mesh, either side
};

// The doors' two sides, where both are on the mesh and nothing but the door stands between.
std::vector<Doorway> Doorways(const LevelMap& map) {
    std::vector<Doorway> out;
    for (const DoorView& d : map.doors()) {
        const Door_Item* door = d.door.get();
        if (!door) continue;
        const Vec3 floor{d.panel.center.x, door->transform().position().y, d.panel.center.z};
        const Vec3 across = Level(d.panel.rotation * Vec3::Forward()).Normalized();
        engine::NavMeshHit a, b;
        if (!NavMesh::SamplePosition(floor + across * kDoorSide, a, kOnMesh) ||
            !NavMesh::SamplePosition(floor - across * kDoorSide, b, kOnMesh) || !Walkable(a.position, b.position)) {
            continue;
        }
        out.push_back({a.position, b.position});
    }
    return out;
}

// The mesh's own path, or the way to where the mesh comes nearest an off-mesh target.
Way MeshWay(Vec3 from, Vec3 to) {
    Way way;
    if (NavMesh::CalculatePath(from, to, way.path)) return way;
    engine::NavMeshHit near;
    if (NavMesh::SamplePosition(to, near, kPlainReach) && NavMesh::CalculatePath(from, near.position, way.path)) {
        way.path.status = NavMeshPath::Status::Partial;
        return way;
    }
    way.path = {};
    way.path.corners.push_back(from);
    way.path.status = NavMeshPath::Status::Partial;
    return way;
}

// Walks the last few metres straight when they are clear.
void FinishOffMesh(Way& way, Vec3 to) {
    if (way.Arrives()) return;
    const Vec3 end = way.path.corners.back();
    if (Level(to - end).Length() > kPlainReach || !Walkable(end, to)) return;
    way.path.corners.push_back(to);
    way.path.status = NavMeshPath::Status::Complete;
    way.offMesh.push_back({end, to});
}

void Append(Way& way, const Way& rest) {
    auto& corners = way.path.corners;
    corners.insert(corners.end(), rest.path.corners.begin(), rest.path.corners.end());
    way.offMesh.insert(way.offMesh.end(), rest.offMesh.begin(), rest.offMesh.end());
    way.path.status = rest.path.status;
}

bool Reaches(Vec3 from, Vec3 to) {
    NavMeshPath p;
    return NavMesh::CalculatePath(from, to, p) && p.status == NavMeshPath::Status::Complete;
}

Way Find(Vec3 from, Vec3 to, const std::vector<Doorway>& doorways, int left) {
    Way way = MeshWay(from, to);
    FinishOffMesh(way, to);
    if (way.Arrives() || left == 0) return way;
    // Through a doorway from this side of the mesh to another, the shortest that gets there.
    std::optional<Way> best;
    for (const Doorway& d : doorways) {
        for (const auto& [near, far] : {std::pair{d.a, d.b}, std::pair{d.b, d.a}}) {
            if (!Reaches(from, near) || Reaches(from, far)) continue;
            Way through = MeshWay(from, near);
            through.offMesh.push_back({near, far});
            Way rest = Find(far, to, doorways, left - 1);
            if (!rest.Arrives()) continue;
            Append(through, rest);
            if (!best || through.path.Length() < best->path.Length()) best = std::move(through);
        }
    }
    return best ? *best : way;
}

}  // namespace

Way FindWay(Vec3 from, Vec3 to, const LevelMap& map) { return Find(from, to, Doorways(map), kDoorways); }

}  // namespace playtest
