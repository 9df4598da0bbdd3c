#pragma once
// The poltergeist: the plain walking thrower. It follows the player on the
// navigation mesh, always turning toward it, stops when the player is in
// sight and strictly closer than minDistanceToAttack, and throws one
// projectile per attack.

#include "monsters/monster_thrower.h"

class MonsterPolter : public MonsterThrower {
public:
    MonsterPolter() { AttackDamage = 30; }

    static void Reflect(engine::Fields<MonsterPolter>& f) { MonsterThrower::Reflect(f); }

protected:
    void Think() override;
    SoundCue AppearSound() const override { return {"PolterShow", 6}; }
};
