/*
 * Chases the player in Follow and removes itself in StartAttack; the blast sits in Die(), which
 * Monster binds as the destroy action.
 */
#include "monsters/boom_candle.h"

#include "pools/pool_manager.h"

namespace {
constexpr float kExplosionSeconds = 2;
constexpr float kSoundLifeTime = 3;
}  // namespace

void BoomCandle::Think() {
    switch (aiState) {
        case AiState::StartAttack: RemoveUnit(); break;
        case AiState::Follow:
            EnableStepsSoundObject(true);
            if (DistanceToPlayer() < minDistanceToAttack) {
                // Removal waits for the next Think(), so a pause in between holds the blast back.
                StopAgent();
                aiState = AiState::StartAttack;
                break;
            }
            Run();
            break;
        default: break;  // never entered
    }
}

void BoomCandle::Die() {
    if (Explosion) {
        Pool& pool = *PoolManager::Instance()->PoolDefault;
        if (engine::GameObject* effect = pool.Spawn(Explosion, transform().position(), transform().rotation())) {
            pool.Release(effect, kExplosionSeconds);
        }
    }
    PlayAtMonster("Explosion", kSoundLifeTime);
    // Without a player the distance is infinite, so the test fails and nobody is hurt.
    if (DistanceToPlayer() < ExplosionDistance) HurtPlayer(AttackDamage);
}
