#pragma once
// A walking bomb: it runs at the player on the navigation mesh and, on the
// tick after it came strictly within minDistanceToAttack (no sight test),
// removes itself. However it is removed, reaching the player or shot to 0
// health, it explodes: the effect and the sound, and the player is hurt by
// AttackDamage when closer than ExplosionDistance.

#include "monsters/monster.h"

class BoomCandle : public Monster {
public:
    engine::Ref<engine::Prefab> Explosion;  // the explosion effect, taken from the default pool
    float ExplosionDistance = 0;

    static void Reflect(engine::Fields<BoomCandle>& f) {
        Monster::Reflect(f);
        f("Explosion", &BoomCandle::Explosion)("ExplosionDistance", &BoomCandle::ExplosionDistance);
    }

protected:
    void Think() override;
    SoundCue AppearSound() const override { return {"CandleShow", 3}; }
    // The explosion, in place of the death sound and effect.
    void Die() override;
};
