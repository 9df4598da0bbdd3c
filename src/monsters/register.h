#pragma once

class Registrar;

// The monster kinds, the spawner, the boss's bar and muzzle, the damage volumes.
void RegisterMonsters(Registrar& r);
