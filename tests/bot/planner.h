#pragma once
// Chooses what the bot heads for next, as a player reading the map would:
// a pickup close by that it needs, else the exit. When the way to the exit
// crosses a door that walking up to does not open, it goes for what opens
// that door first (the key of its colour, or a switch it has not pressed),
// and so on back, a few doors deep. With no way out open it hunts: the boss
// that has shown itself, else the spawner where the fight goes on. With
// nothing of that reachable it looks round: switches not yet pressed, keys
// not yet held, then the last monster it saw, then the places and doors it
// has not been to.

#include "bot/level_map.h"

#include <string>
#include <vector>

class Player;

namespace playtest {

struct Goal {
    Place place;           // what it is after
    engine::Vec3 walkTo;   // the mesh point to walk to
    float arrive = 0.4f;   // how near counts as there
    // Its object is still there (a spot has none).
    bool Valid() const { return place.kind == Place::Kind::Spot || place.object.get() != nullptr; }
};

// Objects the bot is done with (switches it pressed) or gave up on for a while.
class PlanMemory {
public:
    void Forget(const engine::GameObject& object, float untilTime);
    bool Skips(const engine::GameObject& object, float now) const;
    void Clear() { skipped_.clear(); }

private:
    struct Skip {
        engine::Ref<engine::GameObject> object;
        float until;
    };
    std::vector<Skip> skipped_;
};

struct PlanInput {
    const LevelMap& map;
    const Player& player;
    engine::Vec3 at;
    const PlanMemory& memory;
    float now = 0;                                  // game time
    bool seekDeath = false;                         // it means to die: the nearest death volume
    std::optional<engine::Vec3> lastSeenMonster;    // to hunt when nothing else is left
    const std::vector<engine::Vec3>& deathPlaces;   // where it died: pickups there are not worth it
    const std::vector<engine::Vec3>& visited;       // where it has been, to look round elsewhere
};

struct Plan {
    std::optional<Goal> goal;
    // With no goal: the exit it could not reach, and why.
    std::optional<Place> notReached;
    std::string whyNot;
};

Plan ChooseGoal(const PlanInput& in);

}  // namespace playtest
