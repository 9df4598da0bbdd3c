#pragma once
// A stationary spitter. It never walks: it turns toward the player, and
// while the player is in its line of sight within minDistanceToAttack it
// fires single shots (a wind-up, then the projectile SpawnBulletDelay
// later, then attackDelay of rest) and after every two of them a spray of
// small projectiles, SprayOneAttackDelay apart, with no rest after it.

#include "monsters/monster_thrower.h"

class MonsterHatcher : public MonsterThrower {
public:
    engine::Ref<engine::Prefab> ThrowSprayObject;  // the spray's projectile; its damage is its own
    int attackCount = 0;                           // single shots since the last spray
    float SprayOneAttackDelay = 0.05f;
    float SpawnBulletDelay = 0.5f;  // from the single shot's wind-up to its projectile

    MonsterHatcher() { AttackDamage = 15; }

    static void Reflect(engine::Fields<MonsterHatcher>& f) {
        MonsterThrower::Reflect(f);
        f("ThrowSprayObject", &MonsterHatcher::ThrowSprayObject)("SprayOneAttackDelay", &MonsterHatcher::SprayOneAttackDelay);
        f("SpawnBulletDelay", &MonsterHatcher::SpawnBulletDelay);
    }

    // Projectiles in a spray: 30 on easy, 35 on normal, 40 on hard.
    static int SprayAttackLenght();

protected:
    void Think() override;
    // A hatcher that has not appeared yet leaves its sound as it is.
    void Rest() override;
    SoundCue AppearSound() const override { return {"HatcherShow", 3}; }
    void OnMonsterEnabled() override;

private:
    engine::Routine Attack();
    engine::Routine SpawnBullet();
    engine::Routine AttackFireSpray();
    engine::Routine AttackFireOne();
};
