#pragma once
// The player as monsters and damage volumes see it: where its body stands
// and the one way to hurt it (through the health setter, so armor and
// invulnerability apply). Everything reads absent between levels.

#include "platform/math/vec.h"

#include <optional>

namespace engine {
class GameObject;
}

namespace monsters {

// The body's scene object, or null.
engine::GameObject* PlayerBody();
// Its position, or none while there is no player.
std::optional<engine::Vec3> PlayerPosition();
// Lowers the player's health by `damage`; with `attacker`, the hit-direction arrow points at it.
void HurtPlayer(int damage, engine::GameObject* attacker = nullptr);

}  // namespace monsters
