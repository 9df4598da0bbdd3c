#include "bot/planner.h"

#include "bot/pilot.h"
#include "bot/way.h"
#include "persistence/player_data.h"
#include "player/player.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"
#include "world/door_item.h"

#include <algorithm>
#include <cmath>
#include <functional>

using engine::Vec3;

namespace playtest {
namespace {

constexpr int kDoorsDeep = 4;
constexpr float kSwitchReach = 1.3f;  // from its foot on the mesh to where it can be pressed
constexpr float kPartialSlack = 1.5f;  // a way that stops this short of its target still gets there
constexpr float kDeadlyGround = 8;     // a pickup this near where the bot died is left alone
constexpr float kVisitedRadius = 3;    // a place this near where the bot has been counts as seen
constexpr float kPastTheDoor = 5;      // where to look round beyond a door
constexpr float kQuarryReach = 9;      // how near it goes to a boss or a spawner: in sight, out of reach

struct Route {
    bool ok = false;
    float length = 0;
    const DoorView* blocker = nullptr;
    Vec3 end;
};

class Planner {
public:
    explicit Planner(const PlanInput& in) : in_(in) {}

    Plan Choose() {
        if (in_.seekDeath) {
            // A death volume; else the monsters (the autosave waits while
            // they fight, so it keeps the checkpoint); else a damage volume
            // to stand in.
            auto deadly = [](const Place& p) { return p.kind == Place::Kind::Hazard && p.deadly; };
            auto hurts = [](const Place& p) { return p.kind == Place::Kind::Hazard && !p.deadly; };
            if (auto g = Nearest(deadly, 1e9f)) return Plan{g, std::nullopt, {}};
            if (auto g = LastMonsterSeen()) return Plan{g, std::nullopt, {}};
            if (auto g = Nearest(hurts, 1e9f)) return Plan{g, std::nullopt, {}};
        }
        if (auto g = Nearest([&](const Place& p) { return Needed(p) > 0; }, 0, true)) return Plan{g, std::nullopt, {}};
        Plan none{std::nullopt, std::nullopt, "the level has no open exit"};
        bool anyWayOut = false;
        for (const Place& p : in_.map.places()) {
            if (p.kind != Place::Kind::Exit && p.kind != Place::Kind::End) continue;
            anyWayOut = true;
            std::vector<const DoorView*> seen;
            if (auto g = Resolve(p, 0, seen, none.whyNot)) return Plan{g, std::nullopt, {}};
            if (!none.notReached) none.notReached = p;
        }
        if (!anyWayOut) {
            if (auto g = Hunt()) return Plan{g, std::nullopt, {}};
        }
        // Look round: what a player would try next.
        if (auto g = Nearest([&](const Place& p) { return p.kind == Place::Kind::Switch && !p.pressed; }, 1e9f)) {
            return Plan{g, std::nullopt, {}};
        }
        if (auto g = Nearest([&](const Place& p) { return p.kind == Place::Kind::Key && !Holds(in_.player, p.key); },
                             1e9f)) {
            return Plan{g, std::nullopt, {}};
        }
        if (auto g = LastMonsterSeen()) return Plan{g, std::nullopt, {}};
        if (auto g = Unvisited()) return Plan{g, std::nullopt, {}};
        return none;
    }

private:
    bool Visited(Vec3 p) const {
        for (Vec3 v : in_.visited) {
            if (LevelDistance(v, p) < kVisitedRadius && std::fabs(v.y - p.y) < 2) return true;
        }
        return false;
    }

    // The nearest place or doorway it can reach and has not been to.
    std::optional<Goal> Unvisited() const {
        auto fresh = [&](const Place& p) { return p.kind != Place::Kind::Hazard && !Visited(p.position); };
        std::optional<Goal> best = Nearest(fresh, 1e9f);
        float bestLength = best ? FindWay(in_.at, best->walkTo, in_.map).path.Length() : 1e9f;
        // Either side of each door: one of them may be new ground.
        for (const DoorView& d : in_.map.doors()) {
            if (!d.door) continue;
            const Vec3 across = (d.panel.rotation * Vec3::Forward()) * kPastTheDoor;
            for (Vec3 side : {d.door->transform().position() + across, d.door->transform().position() - across}) {
                engine::NavMeshHit hit;
                if (!engine::NavMesh::SamplePosition(side, hit, 1.5f) || Visited(hit.position)) continue;
                Goal g;
                g.place.kind = Place::Kind::Spot;
                g.place.name = "past '" + d.name + "'";
                g.place.position = g.walkTo = hit.position;
                g.arrive = 1;
                const Route r = Reach(g.walkTo, g.arrive);
                if (r.ok && r.length < bestLength) {
                    best = g;
                    bestLength = r.length;
                }
            }
        }
        return best;
    }

    // The first quarry it can get to, or what opens the way to it; the map
    // lists the bosses before the spawners.
    std::optional<Goal> Hunt() const {
        for (const Place& p : in_.map.places()) {
            if (p.kind != Place::Kind::Quarry) continue;
            std::vector<const DoorView*> seen;
            std::string unused;
            if (auto g = Resolve(p, 0, seen, unused)) return g;
        }
        return std::nullopt;
    }

    std::optional<Goal> LastMonsterSeen() const {
        if (!in_.lastSeenMonster) return std::nullopt;
        Goal g;
        g.place.kind = Place::Kind::Spot;
        g.place.name = "last monster seen";
        g.place.position = *in_.lastSeenMonster;
        g.walkTo = *in_.lastSeenMonster;
        g.arrive = 2;
        if (!Reach(g.walkTo, g.arrive).ok) return std::nullopt;
        return g;
    }

    // How far out of the way a pickup may be, 0 when it is of no use now.
    float Needed(const Place& p) const {
        if (p.kind != Place::Kind::Pickup) return 0;
        for (Vec3 death : in_.deathPlaces) {
            if (Vec3::Distance(death, p.position) < kDeadlyGround) return 0;
        }
        const Player& pl = in_.player;
        switch (p.gives) {
            case Place::Gives::Health:
                return pl.health() < 40 ? 30.0f : pl.health() < 70 ? 15.0f : pl.health() < 100 ? 5.0f : 0.0f;
            case Place::Gives::Armor: return pl.armor() < 50 ? 10.0f : 0.0f;
            case Place::Gives::Ammo: {
                const Weapon* w = WeaponOf(p.weapon);
                return w && w->have && p.weapon != 6 && w->currentAmmo < 25 ? 15.0f : 0.0f;
            }
            case Place::Gives::Weapon: {
                const Weapon* w = WeaponOf(p.weapon);
                return w && !w->have && p.weapon != 6 ? 20.0f : 0.0f;
            }
            case Place::Gives::Invulnerability: return pl.health() < 40 ? 15.0f : 0.0f;
            case Place::Gives::Nothing: break;
        }
        return 0;
    }

    const Weapon* WeaponOf(int number) const {
        return in_.player.weaponManager ? in_.player.weaponManager->WeaponByNumber(number) : nullptr;
    }

    Goal GoalFor(const Place& p) const {
        Goal g;
        g.place = p;
        g.walkTo = p.position;
        if (p.kind == Place::Kind::Switch) {
            engine::NavMeshHit hit;
            if (engine::NavMesh::SamplePosition(p.position, hit, 3)) g.walkTo = hit.position;
            g.arrive = kSwitchReach;
        } else if (p.kind == Place::Kind::Exit || p.kind == Place::Kind::End || p.kind == Place::Kind::Hazard) {
            g.walkTo = p.volume.center;
            g.arrive = 0.3f;
        } else if (p.kind == Place::Kind::Quarry) {
            // Near enough to see and shoot it: the fight itself keeps the distance.
            engine::NavMeshHit hit;
            if (engine::NavMesh::SamplePosition(p.position, hit, 3)) g.walkTo = hit.position;
            g.arrive = kQuarryReach;
        }
        return g;
    }

    Route Reach(Vec3 target, float arrive) const {
        Route r;
        const Way way = FindWay(in_.at, target, in_.map);
        r.length = way.path.Length();
        r.end = way.path.corners.back();
        r.blocker = in_.map.Blocker(way.path, in_.player);
        const bool there = way.Arrives() || LevelDistance(r.end, target) <= arrive + kPartialSlack;
        r.ok = !r.blocker && there;
        return r;
    }

    // The nearest place that passes `wanted`, reachable with no shut door on the
    // way, within `limit` of walking (0: the place's own need says how far).
    std::optional<Goal> Nearest(const std::function<bool(const Place&)>& wanted, float limit,
                                bool byNeed = false) const {
        std::optional<Goal> best;
        float bestLength = 1e9f;
        for (const Place& p : in_.map.places()) {
            if (!wanted(p) || (p.object && in_.memory.Skips(*p.object, in_.now))) continue;
            const Goal g = GoalFor(p);
            const Route r = Reach(g.walkTo, g.arrive);
            const float allowed = byNeed ? Needed(p) : limit;
            if (r.ok && r.length <= allowed && r.length < bestLength) {
                best = g;
                bestLength = r.length;
            }
        }
        return best;
    }

    // The place itself if its way is clear, else what opens the door in the way.
    std::optional<Goal> Resolve(const Place& p, int depth, std::vector<const DoorView*>& seen,
                                std::string& why) const {
        if (p.object && in_.memory.Skips(*p.object, in_.now)) return std::nullopt;
        const Goal g = GoalFor(p);
        const Route r = Reach(g.walkTo, g.arrive);
        if (r.ok) return g;
        if (!r.blocker) {
            if (depth == 0) why = "no way on the navigation mesh to the " + p.Label();
            return std::nullopt;
        }
        const DoorView& door = *r.blocker;
        if (depth == 0) {
            why = "the way crosses '" + door.name + "', which " +
                  (door.bySwitch ? std::string("a switch opens") : std::string("needs the ") + KeyName(door.needs));
        }
        if (depth >= kDoorsDeep || std::find(seen.begin(), seen.end(), &door) != seen.end()) return std::nullopt;
        seen.push_back(&door);
        std::vector<const Place*> openers;
        for (const Place& o : in_.map.places()) {
            const bool opens = door.bySwitch ? o.kind == Place::Kind::Switch && !o.pressed
                                             : o.kind == Place::Kind::Key && o.key == door.needs;
            if (opens) openers.push_back(&o);
        }
        // Nearest first, as the crow flies.
        std::sort(openers.begin(), openers.end(), [&](const Place* a, const Place* b) {
            return Vec3::Distance(a->position, in_.at) < Vec3::Distance(b->position, in_.at);
        });
        for (const Place* o : openers) {
            std::string unused;
            if (auto found = Resolve(*o, depth + 1, seen, unused)) return found;
        }
        return std::nullopt;
    }

    const PlanInput& in_;
};

}  // namespace

void PlanMemory::Forget(const engine::GameObject& object, float untilTime) {
    for (Skip& s : skipped_) {
        if (s.object == &object) {
            s.until = std::max(s.until, untilTime);
            return;
        }
    }
    skipped_.push_back({const_cast<engine::GameObject*>(&object), untilTime});
}

bool PlanMemory::Skips(const engine::GameObject& object, float now) const {
    for (const Skip& s : skipped_) {
        if (s.object == &object && now < s.until) return true;
    }
    return false;
}

Plan ChooseGoal(const PlanInput& in) { return Planner(in).Choose(); }

}  // namespace playtest
