#include "tools/levelbuild/world_checks.h"

#include "platform/nav/nav_mesh.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"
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

bool WiredTo(const SourceUnit& by, const std::string& id) {
    return Wakes(by, id) || std::find(by.onDestroy.begin(), by.onDestroy.end(), id) != by.onDestroy.end();
}

// A sealed way out opens only when a unit's wiring creates it (the boss's death, say).
void CheckSealedWaysOut(const LevelSource& source, UnitCatalogue& catalogue, Problems& problems) {
    for (const SourceUnit& u : source.units) {
        const UnitKind* k = IsVolumeKind(u.kind) ? nullptr : catalogue.Describe(u.kind);
        if (!k || !k->sealed) continue;
        const bool opened = std::any_of(source.units.begin(), source.units.end(),
                                        [&](const SourceUnit& s) { return WiredTo(s, u.id); });
        if (!opened) problems.At(UnitPlace(source, u), "sealed, and no unit lists it in its onCreate or onDestroy");
    }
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

bool WayOut(const SourceUnit& u, UnitCatalogue& catalogue) {
    if (u.kind == "Exit" || u.kind == "End") return true;
    const UnitKind* k = IsVolumeKind(u.kind) ? nullptr : catalogue.Describe(u.kind);
    return k && k->wayOut;
}

// The things a player must get to: doors, keys, switches, checkpoints and the way out.
bool MustReach(const SourceUnit& u, UnitCatalogue& catalogue) {
    if (WayOut(u, catalogue)) return true;
    if (IsVolumeKind(u.kind)) return false;
    const UnitKind* k = catalogue.Describe(u.kind);
    return k && (k->door || k->key != KeyColour::None || k->isSwitch || k->checkpoint);
}

// Walks the level as a player opens it up: from the start it reaches the
// keys, switches, checkpoints and doors it can; a reached door opens when it
// needs nothing, or the key of its colour was reached, or a reached switch
// opens it; then it walks on through what opened, until nothing new is
// reached. Closed doors stand in the way as blocks on the navigation mesh.
class Walk {
public:
    Walk(const LevelSource& source, UnitCatalogue& catalogue, Vec3 start)
        : source_(source), catalogue_(catalogue), start_(start) {
        for (const SourceUnit& u : source.units) {
            const UnitKind* k = IsVolumeKind(u.kind) ? nullptr : catalogue.Describe(u.kind);
            if (!k || !k->door) continue;
            engine::GameObject* block = engine::World::Current().CreateObject("Closed " + u.id);
            block->SetStatic(true);
            block->transform().SetPosition(u.at + Vec3{0, 1.5f, 0});
            block->transform().SetRotation(engine::Quat::Euler(0, u.facing, 0));
            block->AddComponent<engine::BoxCollider>()->SetSize({2.4f, 3, 0.4f});
            doors_.push_back({&u, k, block});
        }
    }
    ~Walk() {
        for (Door& d : doors_) {
            if (d.block) engine::World::Current().DestroyImmediate(d.block);
        }
    }

    // Everything that must be reached and is not.
    std::vector<const SourceUnit*> Unreached() {
        while (Step()) {
        }
        std::vector<const SourceUnit*> out;
        for (const SourceUnit& u : source_.units) {
            if (MustReach(u, catalogue_) && !reached_.count(&u)) out.push_back(&u);
        }
        return out;
    }

private:
    struct Door {
        const SourceUnit* unit;
        const UnitKind* kind;
        engine::GameObject* block;
    };

    bool Reaches(Vec3 to) const {
        engine::NavMeshPath path;
        return engine::NavMesh::CalculatePath(start_, to, path) && path.status == engine::NavMeshPath::Status::Complete;
    }

    bool Opens(const Door& d) const {
        if (!d.kind->doorHasTrigger) {
            return std::any_of(source_.units.begin(), source_.units.end(), [&](const SourceUnit& s) {
                const UnitKind* k = IsVolumeKind(s.kind) ? nullptr : catalogue_.Describe(s.kind);
                return k && k->isSwitch && reached_.count(&s) && Wakes(s, d.unit->id);
            });
        }
        if (d.kind->doorNeeds == KeyColour::None) return true;
        return std::any_of(reached_.begin(), reached_.end(), [&](const SourceUnit* u) {
            const UnitKind* k = catalogue_.Describe(u->kind);
            return k && k->key == d.kind->doorNeeds;
        });
    }

    // One walk over the mesh as it stands; true when something new was reached or opened.
    bool Step() {
        if (engine::NavigationSystem* nav = engine::NavigationSystem::Of(engine::World::Current())) nav->BuildFromScenes();
        bool changed = false;
        for (const SourceUnit& u : source_.units) {
            if (reached_.count(&u) || !MustReach(u, catalogue_)) continue;
            const UnitKind* k = IsVolumeKind(u.kind) ? nullptr : catalogue_.Describe(u.kind);
            if (k && k->door) continue;
            if (Reaches(u.at)) changed |= reached_.insert(&u).second;
        }
        for (Door& d : doors_) {
            if (!d.block) continue;
            const Vec3 across = engine::Quat::Euler(0, d.unit->facing, 0) * Vec3{0, 0, 1.3f};
            if (Reaches(d.unit->at + across) || Reaches(d.unit->at - across)) changed |= reached_.insert(d.unit).second;
            if (reached_.count(d.unit) && Opens(d)) {
                engine::World::Current().DestroyImmediate(d.block);
                d.block = nullptr;
                changed = true;
            }
        }
        return changed;
    }

    const LevelSource& source_;
    UnitCatalogue& catalogue_;
    Vec3 start_;
    std::vector<Door> doors_;
    std::set<const SourceUnit*> reached_;
};

}  // namespace

void CheckWorld(const LevelSource& source, UnitCatalogue& catalogue, Problems& problems) {
    for (const SourceUnit& u : source.units) {
        if (!IsVolumeKind(u.kind) && !catalogue.Describe(u.kind)) {
            problems.At(UnitPlace(source, u), "the template of '" + u.kind + "' does not load as a unit");
        }
    }
    CheckKeysAndDoors(source, catalogue, problems);
    CheckSealedWaysOut(source, catalogue, problems);
    if (std::none_of(source.units.begin(), source.units.end(), [&](const SourceUnit& u) { return WayOut(u, catalogue); })) {
        problems.At("units", "no Exit or End: the level has no way out");
    }

    const Vec3 start = source.player.at;
    engine::NavMeshHit hit;
    const bool standing = engine::NavMesh::SamplePosition(start, hit, kStandHeight) &&
                          engine::Vec2{hit.position.x - start.x, hit.position.z - start.z}.Length() <= kStandAside;
    if (!standing) {
        problems.At("player", fmt::format("the start ({}, {}, {}) is not on the navigation mesh", start.x, start.y, start.z));
        return;  // nothing is reachable from nowhere
    }
    for (const SourceUnit* u : Walk(source, catalogue, hit.position).Unreached()) {
        problems.At(UnitPlace(source, *u), "no path from the start reaches it, through the doors the level lets open");
    }
}

}  // namespace levelbuild
