#include "tools/levelbuild/world_checks.h"

#include "platform/nav/nav_mesh.h"
#include "tools/levelbuild/scene_writer.h"
#include "tools/levelbuild/source_checks.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace levelbuild {
namespace {

// How far below the start the floor's mesh may lie, and how far aside: the
// mesh keeps an agent's radius from the walls, a little more than the body's.
constexpr float kStandHeight = 1.5f;
constexpr float kStandAside = 0.6f;

bool Wakes(const SourceUnit& by, const std::string& id) {
    return std::find(by.onCreate.begin(), by.onCreate.end(), id) != by.onCreate.end();
}

void CheckKeysAndDoors(const LevelSource& source, UnitCatalogue& catalogue, Problems& problems) {
    std::set<KeyColour> keys, locks;
    for (const SourceUnit& u : source.units) {
        if (const UnitKind* k = IsVolumeKind(u.kind) ? nullptr : catalogue.Describe(u.kind)) {
            if (k->key != KeyColour::None) keys.insert(k->key);
            if (k->door && k->doorNeeds != KeyColour::None) locks.insert(k->doorNeeds);
        }
    }
    for (const SourceUnit& u : source.units) {
        const UnitKind* k = IsVolumeKind(u.kind) ? nullptr : catalogue.Describe(u.kind);
        if (!k) continue;
        const std::string place = UnitPlace(source, u);
        if (k->key != KeyColour::None && !locks.count(k->key)) {
            problems.At(place, fmt::format("a {} key, but no door of the level needs it", KeyColourName(k->key)));
        }
        if (k->door && k->doorNeeds != KeyColour::None && !keys.count(k->doorNeeds)) {
            problems.At(place, fmt::format("the door needs the {} key, which the level does not have", KeyColourName(k->doorNeeds)));
        }
        if (k->door && !k->doorHasTrigger) {
            const bool switched = std::any_of(source.units.begin(), source.units.end(), [&](const SourceUnit& s) {
                const UnitKind* sk = IsVolumeKind(s.kind) ? nullptr : catalogue.Describe(s.kind);
                return sk && sk->isSwitch && Wakes(s, u.id);
            });
            if (!switched) problems.At(place, "no switch opens the door (a switch lists it in its onCreate)");
        }
    }
}

// The things a player must get to: doors, keys, switches, checkpoints and the way out.
bool MustReach(const SourceUnit& u, UnitCatalogue& catalogue) {
    if (u.kind == "Exit" || u.kind == "End") return true;
    if (IsVolumeKind(u.kind)) return false;
    const UnitKind* k = catalogue.Describe(u.kind);
    return k && (k->door || k->key != KeyColour::None || k->isSwitch || k->checkpoint);
}

}  // namespace

void CheckWorld(const LevelSource& source, UnitCatalogue& catalogue, Problems& problems) {
    for (const SourceUnit& u : source.units) {
        if (!IsVolumeKind(u.kind) && !catalogue.Describe(u.kind)) {
            problems.At(UnitPlace(source, u), "the template of '" + u.kind + "' does not load as a unit");
        }
    }
    CheckKeysAndDoors(source, catalogue, problems);

    const Vec3 start = source.player.at;
    engine::NavMeshHit hit;
    const bool standing = engine::NavMesh::SamplePosition(start, hit, kStandHeight) &&
                          engine::Vec2{hit.position.x - start.x, hit.position.z - start.z}.Length() <= kStandAside;
    if (!standing) {
        problems.At("player", fmt::format("the start ({}, {}, {}) is not on the navigation mesh", start.x, start.y, start.z));
        return;  // nothing is reachable from nowhere
    }
    engine::NavMeshPath path;
    for (const SourceUnit& u : source.units) {
        if (!MustReach(u, catalogue)) continue;
        // A partial path stops short of the thing: it is out of reach.
        if (!engine::NavMesh::CalculatePath(hit.position, u.at, path) || path.status != engine::NavMeshPath::Status::Complete) {
            problems.At(UnitPlace(source, u), "no path from the start reaches it");
        }
    }
}

}  // namespace levelbuild
