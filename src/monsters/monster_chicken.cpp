/*
 * Runs a melee monster as a state machine on aiState: Follow picks an attack by the distance to
 * the player, Think starts its routine, and the routine sets Follow again when it ends. Beside
 * this, ProjectileTick counts the seconds that decide when a volley may start.
 * ProjectileAttackProceed and CurrentProjectileZalpAmount carry one volley across several
 * routines. A boss also has a health bar, shown when it appears, refreshed when it is hurt and
 * destroyed when it is disabled.
 */
#include "monsters/monster_chicken.h"

#include "monsters/difficulty.h"
#include "persistence/unit_editor.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "pools/pool_manager.h"

#include <cmath>

namespace {
constexpr float kDestinationScatter = 0.2f;
}  // namespace

int MonsterChicken::ProjectileZalpAmount() { return monsters::ByDifficulty(2, 3, 3); }

// RemoveUnit asks this before it counts a kill. "Little" may stand anywhere in the object's name,
// so renaming the small ones changes the level statistics.
bool MonsterChicken::CountsAsKill() const {
    return isMonster && gameObject().name().find("Little") == std::string::npos;
}

void MonsterChicken::OnEnable() {
    Monster::OnEnable();
    canGetDamage = true;
}

void MonsterChicken::OnDisable() {
    if (IsBoss) BossHealthBar.Destroy();
    Monster::OnDisable();
}

Monster::SoundCue MonsterChicken::AppearSound() const {
    if (!ShowSound.empty()) return {ShowSound};
    return {Name == "MonsterCandle" ? "CandleShow" : "ChickenShow"};
}

void MonsterChicken::Appear() {
    Monster::Appear();
    if (!IsBoss) return;
    if (PoolManager* pools = PoolManager::Instance().get(); pools && pools->UiPoolParent) {
        BossHealthBar.Show(&pools->UiPoolParent->transform());
    }
    UpdateBossHp();
}

void MonsterChicken::Hurt() {
    Monster::Hurt();
    if (IsBoss) UpdateBossHp();
}

void MonsterChicken::UpdateBossHp() {
    const int maximum = monsters::ByDifficulty(EasyStartHealth, NormalStartHealth, HardStartHealth);
    if (engine::Ref<::BossHealthBar> bar = BossHealthBar.Get()) bar->Refresh(Health, maximum);
}

void MonsterChicken::AfterDeathEffect() {
    if (!SpawnLittleMonstersAfter) return;
    UnitEditor* units = UnitEditor::Instance().get();
    // A missing editor and a missing template both leave this null, so past the check below
    // `units` is valid too.
    const UnitEditor::BaseUnit* little = units ? units->FindByName("MonsterChickenLittle") : nullptr;
    if (!little) {
        engine::log::Error("> {}: no unit \"MonsterChickenLittle\" to leave behind", gameObject().name());
        return;
    }
    // Spawning creates the unit, and a chicken appears as soon as it is created.
    units->SpawnUnitWithoutPool(*little, transform().position(), transform().rotation());
}

// --- behaviour ------------------------------------------------------------------

void MonsterChicken::OnMonsterEnabled() {
    // The upper bound is exclusive, so the clock starts from 0, 1, 2 or 3.
    projectileTime = engine::Random::Range(0, 4);
    // One clock: resuming after a pause must not make it tick faster.
    if (clock_) StopRoutine(clock_);
    clock_ = StartRoutine(ProjectileTick());
}

engine::Routine MonsterChicken::ProjectileTick() {
    for (;;) {
        ++projectileTime;
        co_await engine::WaitForSeconds(1);
    }
}

void MonsterChicken::Think() {
    switch (aiState) {
        case AiState::Follow: Follow(); break;
        case AiState::StartAttack:
            StartRoutine(Attack());
            EnableStepsSoundObject(false);
            aiState = AiState::Attack;
            break;
        case AiState::ProjectileAttack:
            FacePlayerAtOnce();
            EnableStepsSoundObject(false);
            // The state stays ProjectileAttack for the whole volley, so without this flag each
            // further step would start another one.
            if (!ProjectileAttackProceed) StartRoutine(AttackProjectile());
            break;
        default: EnableStepsSoundObject(false); break;
    }
}

void MonsterChicken::Follow() {
    CurrentProjectileZalpAmount = 0;
    EnableStepsSoundObject(true);
    const float d = DistanceToPlayer();
    if (minDistanceToAttack < d && d < MinProjectileDistanceAttack) {
        // With a ProjectileBigDelay of 5 the clock passes at 5 and 10 but not at 12. A delay of 0
        // makes fmod return NaN, which equals nothing, so no volley starts.
        const bool volleyDue = HaveProjectileAttack && projectileTime != lostSightAt_ &&
                               std::fmod(static_cast<float>(projectileTime), ProjectileBigDelay) == 0;
        if (volleyDue) {
            StopAgent();
            aiState = AiState::ProjectileAttack;
            return;
        }
    } else if (d < minDistanceToAttack) {
        StopAgent();
        aiState = AiState::StartAttack;
        return;
    }
    Run(kDestinationScatter);
}

engine::Routine MonsterChicken::Attack() {
    // The bite lands before the swing is seen, without measuring again.
    HurtPlayer(AttackDamage);
    co_await engine::EndOfFrame();
    SetPose(Pose::Attack);
    co_await engine::WaitForSeconds(attackDelay);
    aiState = AiState::Follow;
}

// Fires one shot and starts itself again for the next, so sight is tested before each shot and a
// volley can break off halfway. On easy the count goes 1, 2 and stops, as 2 < 2 fails.
engine::Routine MonsterChicken::AttackProjectile() {
    ProjectileAttackProceed = true;
    SetPose(Pose::AttackAlt);
    co_await engine::EndOfFrame();
    const bool seen = CanSeePlayer(MinProjectileDistanceAttack);
    co_await engine::EndOfFrame();
    if (!seen) {
        SetPose(Pose::Run);
        projectileTime = 0;
        // The clock was just set to 0, a multiple of any delay. Marking second 0 as the hidden one
        // stops Follow from starting a new volley before the clock ticks.
        lostSightAt_ = 0;
        CurrentProjectileZalpAmount = 0;
        ProjectileAttackProceed = false;
        aiState = AiState::Follow;
        co_return;
    }
    if (Spawner) Spawner->Shoot();
    co_await engine::WaitForSeconds(ProjectileZalpDelay);
    if (++CurrentProjectileZalpAmount < ProjectileZalpAmount()) {
        StartRoutine(AttackProjectile());
        co_return;
    }
    SetPose(Pose::Run);
    ProjectileAttackProceed = false;
    aiState = AiState::Follow;
}
