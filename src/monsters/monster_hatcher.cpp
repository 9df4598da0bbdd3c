/*
 * Drives a stationary thrower that alternates single shots with sprays. Think turns it toward the
 * player, waits in Follow for a clear line of sight, then starts one attack routine and parks in
 * Attack until that routine sets Follow again. The shared attackCount chooses the kind of attack.
 * Projectiles leave through the inherited Throw, from short routines of their own, so their delays
 * do not hold up the attack's timing.
 */
#include "monsters/monster_hatcher.h"

#include "monsters/difficulty.h"
#include "platform/math/random.h"

namespace {
constexpr float kSprayScatter = 0.3f;  // on each axis around the player
constexpr float kSoundLifeTime = 3;
}  // namespace

int MonsterHatcher::SprayAttackLenght() { return monsters::ByDifficulty(30, 35, 40); }

// Starts at 0 or 1, so the first spray follows two single shots or just one.
void MonsterHatcher::OnMonsterEnabled() { attackCount = engine::Random::Range(0, 2); }

void MonsterHatcher::Rest() {
    if (isPause) Monster::Rest();
}

void MonsterHatcher::Think() {
    EnableStepsSoundObject(true);
    FacePlayer();
    switch (aiState) {
        case AiState::Follow:
            SetPose(Pose::Idle);
            // No distance test: the ray's length is the hatcher's range.
            if (CanSeePlayer(minDistanceToAttack)) aiState = AiState::StartAttack;
            break;
        case AiState::StartAttack:
            EnableStepsSoundObject(false);
            if (attackCount == 2) {
                StartRoutine(AttackFireSpray());
                attackCount = 0;
            } else {
                StartRoutine(Attack());
                ++attackCount;
            }
            aiState = AiState::Attack;
            break;
        default: break;  // the running attack brings it back to Follow
    }
}

engine::Routine MonsterHatcher::Attack() {
    co_await engine::EndOfFrame();
    SetPose(Pose::Attack);
    co_await engine::EndOfFrame();
    // Runs beside this routine, so attackDelay is not added to SpawnBulletDelay: with 2 and 0.5
    // seconds the rest ends about 2 seconds after the wind-up, not 2.5.
    StartRoutine(SpawnBullet());
    SetPose(Pose::Idle);
    co_await engine::EndOfFrame();
    co_await engine::WaitForSeconds(attackDelay);
    aiState = AiState::Follow;
}

engine::Routine MonsterHatcher::SpawnBullet() {
    co_await engine::WaitForSeconds(SpawnBulletDelay);
    // Throw aims at where the player stands now, after the delay, and a failed throw stays silent.
    if (Throw(ThrowObject, {}, AttackDamage)) PlayAtMonster("HatcherSpit", kSoundLifeTime);
}

engine::Routine MonsterHatcher::AttackFireSpray() {
    PlayAtMonster("HatcherSpray", kSoundLifeTime);
    for (int i = 0, n = SprayAttackLenght(); i < n; ++i) {
        // One shot spans two frame ends; as a separate routine it does not stretch the spacing. On
        // easy, 30 shots at 0.05 seconds take about 1.5 seconds.
        StartRoutine(AttackFireOne());
        co_await engine::WaitForSeconds(SprayOneAttackDelay);
    }
    SetPose(Pose::Idle);
    co_await engine::EndOfFrame();
    aiState = AiState::Follow;
}

engine::Routine MonsterHatcher::AttackFireOne() {
    co_await engine::EndOfFrame();
    SetPose(Pose::Attack);
    co_await engine::EndOfFrame();
    const auto scatter = [] { return engine::Random::Range(-kSprayScatter, kSprayScatter); };
    const engine::Vec3 offset{scatter(), scatter(), scatter()};
    Throw(ThrowSprayObject, offset, std::nullopt);
}
