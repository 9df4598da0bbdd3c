#pragma once

class Registrar;

// The projectiles and the effects' shrink, and in every world the physics
// rules the weapons rely on: projectiles pass through their own side, each
// other, pickups, effects and level trigger volumes.
void RegisterWeapons(Registrar& r);
