#pragma once

namespace engine {
class World;
}

// Makes the projectiles and the effects' shrink known to content files.
void RegisterWeaponTypes();
// The physics rules the weapons rely on: projectiles pass through their own
// side, each other, pickups, effects and level trigger volumes. Call once the
// world has its physics.
void InstallWeapons(engine::World& world);
