#pragma once
// Every melee monster: the ordinary ones, the small ones the boss leaves
// behind ("MonsterChickenLittle", not counted as kills) and the boss itself
// (IsBoss: a health bar on screen, and with HaveProjectileAttack a volley of
// projectiles from its Spawner while the player is between melee range and
// MinProjectileDistanceAttack).
//
// It hits at once when the player comes strictly within minDistanceToAttack
// (no sight test for a bite) and rests attackDelay seconds. Its actions are
// bound whenever it is enabled, so a unit spawned from it appears at once.

#include "core/resource_container.h"
#include "monsters/big_chicken_bullet_spawner.h"
#include "monsters/boss_health_bar.h"
#include "monsters/monster.h"

#include <string>

class MonsterChicken : public Monster {
public:
    std::string ShowSound;  // appear sound; empty: "CandleShow" for a "MonsterCandle", else "ChickenShow"
    int EasyStartHealth = 0;  // the boss bar's full value on each difficulty
    int NormalStartHealth = 0;
    int HardStartHealth = 0;
    ResourceContainer<::BossHealthBar> BossHealthBar{"Prefabs/Ui/BossHealthBar"};
    bool SpawnLittleMonstersAfter = false;  // leaves a "MonsterChickenLittle" where its death effect is
    engine::Ref<BigChickenBulletSpawner> Spawner;
    bool HaveProjectileAttack = false;
    float MinProjectileDistanceAttack = 15;  // the volley's outer range and its sight test's
    float ProjectileBigDelay = 1;  // a volley starts on seconds of the volley clock that are multiples of this
    float ProjectileZalpDelay = 0.5f;  // between the shots of a volley
    bool ProjectileAttackProceed = false;  // a volley is being fired
    int CurrentProjectileZalpAmount = 0;   // shots of the current volley
    int projectileTime = 0;                // the volley clock, in seconds
    bool IsBoss = false;

    MonsterChicken() { AttackDamage = 5; }

    static void Reflect(engine::Fields<MonsterChicken>& f) {
        Monster::Reflect(f);
        f("ShowSound", &MonsterChicken::ShowSound)("EasyStartHealth", &MonsterChicken::EasyStartHealth);
        f("NormalStartHealth", &MonsterChicken::NormalStartHealth)("HardStartHealth", &MonsterChicken::HardStartHealth);
        f("SpawnLittleMonstersAfter", &MonsterChicken::SpawnLittleMonstersAfter)("Spawner", &MonsterChicken::Spawner);
        f("HaveProjectileAttack", &MonsterChicken::HaveProjectileAttack);
        f("MinProjectileDistanceAttack", &MonsterChicken::MinProjectileDistanceAttack);
        f("ProjectileBigDelay", &MonsterChicken::ProjectileBigDelay);
        f("ProjectileZalpDelay", &MonsterChicken::ProjectileZalpDelay)("IsBoss", &MonsterChicken::IsBoss);
    }

    // Shots in a volley: 2 on easy, 3 otherwise.
    static int ProjectileZalpAmount();
    // The bar from the health, against the start health of the difficulty.
    void UpdateBossHp();
    bool CountsAsKill() const override;

protected:
    void Think() override;
    SoundCue AppearSound() const override;
    void Appear() override;
    void Hurt() override;
    void AfterDeathEffect() override;
    void OnMonsterEnabled() override;
    bool BindsActionsOnEnable() const override { return true; }
    bool HasAltAttackPose() const override { return true; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Follow();
    engine::Routine Attack();
    engine::Routine AttackProjectile();
    engine::Routine ProjectileTick();

    engine::RoutineHandle clock_;
    // The volley clock's second at which the player was last found hidden:
    // the chicken walks on until the clock moves.
    int lostSightAt_ = -1;
};
