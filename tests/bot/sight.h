#pragma once
// What the bot sees of the monsters: those in its field of view (or close
// by, or any while it is being hurt, as a player turns toward the noise)
// with nothing solid between its eye and them.

#include "platform/math/vec.h"
#include "platform/scene/game_object.h"

#include <vector>

class MonoUnit;

namespace playtest {

struct Sighting {
    engine::Ref<MonoUnit> monster;
    engine::Vec3 aim;  // the point to shoot at
    float distance = 0;
    float keepAway = 0;  // nearer than this it backs off
};

struct Eye {
    engine::Vec3 position;
    engine::Vec3 forward;
    bool hurt = false;  // took damage a moment ago: it looks all round
};

// Nearest first.
std::vector<Sighting> VisibleMonsters(const Eye& eye);

// Whether a hitscan shot from the eye along `direction` would hit the monster first.
bool InLineOfFire(const Eye& eye, engine::Vec3 direction, const MonoUnit& monster);

}  // namespace playtest
