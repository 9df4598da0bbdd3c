/*
 * Implements the throw shared by the throwing monsters. ThrowAttack sets the poses and the rest
 * around a single call of Throw, which places, aims and arms the projectile.
 */
#include "monsters/monster_thrower.h"

#include "monsters/player_target.h"
#include "platform/log/log.h"
#include "pools/pool_manager.h"
#include "weapons/move_bullet.h"

engine::GameObject* MonsterThrower::Throw(const engine::Ref<engine::Prefab>& projectile, engine::Vec3 aimOffset,
                                          std::optional<int> damage) {
    const std::optional<engine::Vec3> player = monsters::PlayerPosition();
    if (!projectile || !SpawnThrowPosition || !player) {
        // Only a missing prefab or start point is logged; an absent player is a normal case and
        // just yields null.
        if (!projectile || !SpawnThrowPosition) {
            engine::log::Error("> {}: nothing to throw or no point to throw from", gameObject().name());
        }
        return nullptr;
    }
    engine::GameObject* thrown = PoolManager::Instance()->PoolDefault->Spawn(
        projectile, SpawnThrowPosition->transform().position(), engine::Quat::Identity());
    if (!thrown) return nullptr;
    // Aiming needs the start position, so it comes after the spawn.
    thrown->transform().LookAt(*player + aimOffset);
    if (damage) {
        if (auto* bullet = thrown->GetComponent<MoveBullet>()) bullet->Damage = *damage;
    }
    return thrown;
}

engine::Routine MonsterThrower::ThrowAttack() {
    co_await engine::EndOfFrame();
    SetPose(Pose::Attack);
    co_await engine::EndOfFrame();
    // The result is ignored: after a failed throw the monster still rests and returns to Follow.
    Throw(ThrowObject, {}, AttackDamage);
    SetPose(Pose::Idle);
    co_await engine::EndOfFrame();
    co_await engine::WaitForSeconds(attackDelay);
    aiState = AiState::Follow;
}
