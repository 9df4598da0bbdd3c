/*
 * Flies a pooled projectile and applies its hit. Enabling it runs Init, which sets isInit and
 * follows the player's removal; Update and OnTriggerEnter do nothing unless that flag is set. A
 * contact deals its effects and then calls Resolve, which clears the flag and hands the object
 * back to the pool. The player events pause it or destroy it from outside.
 */
#include "weapons/move_bullet.h"

#include "core/current_player.h"
#include "persistence/mono_unit.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "presentation/audio_manager.h"
#include "weapons/impact_manager.h"
#include "weapons/player_link.h"
#include "pools/pool_manager.h"

namespace {
constexpr float kEffectLifeTime = 5;
constexpr float kSoundLifeTime = 3;
}  // namespace

void MoveBullet::Reflect(engine::Fields<MoveBullet>& f) {
    f("speed", &MoveBullet::speed)("TimeToDestroy", &MoveBullet::TimeToDestroy)("Damage", &MoveBullet::Damage);
    f("PlayerDamage", &MoveBullet::PlayerDamage)("EnemyDamage", &MoveBullet::EnemyDamage);
    f("destroyEffect", &MoveBullet::destroyEffect)("isTeleport", &MoveBullet::isTeleport);
    f("playerDamage", &MoveBullet::playerDamage)("EnableRotation", &MoveBullet::EnableRotation);
    f("RotationSpeed", &MoveBullet::RotationSpeed)("RotateObject", &MoveBullet::RotateObject);
    f("haveBody", &MoveBullet::haveBody)("PlayDestroySound", &MoveBullet::PlayDestroySound);
}

// Calling it again does not subscribe twice, as FollowRemoval drops the old subscription before
// adding one.
void MoveBullet::Init() {
    playerEvents_.FollowRemoval(true);
    isInit = true;
}

void MoveBullet::OnEnable() {
    if (!isInit) Init();
    playerEvents_.FollowControl(true);
}

// Clearing isInit makes the next OnEnable run Init again, so a reused projectile follows the
// player current at that time.
void MoveBullet::OnDisable() {
    isInit = false;
    playerEvents_.FollowControl(false);
}

void MoveBullet::Update() {
    if (!isInit || isPause) return;
    const float dt = engine::Time::deltaTime();
    // At speed 10 and a frame of 0.02 seconds the step is 0.2 units.
    if (speed != 0) transform().Translate(transform().forward() * (speed * dt));
    if (EnableRotation && RotateObject) RotateObject->transform().Rotate({RotationSpeed * dt, 0, 0});
}

void MoveBullet::SpawnDestroyEffect() const {
    if (!destroyEffect) return;
    Pool& pool = *PoolManager::Instance()->PoolDefault;
    if (engine::GameObject* effect = pool.Spawn(destroyEffect, transform().position(), engine::Quat::Identity())) {
        pool.Release(effect, kEffectLifeTime);
    }
}

// Any contact ends the flight, whether or not it hurt something: a plain wall passes both damage
// checks and still reaches Resolve.
void MoveBullet::OnTriggerEnter(engine::Collider& other) {
    // Contacts that arrive after Resolve are dropped, so one flight deals its damage once.
    if (!isInit) return;
    engine::log::Info("OnTriggerEnter");
    const engine::Vec3 position = transform().position();
    if (destroyEffect) {
        SpawnDestroyEffect();
        AudioManager::Instance()->PlaySound(PlayDestroySound, position, kSoundLifeTime, false);
    }
    if (isTeleport) {
        if (engine::Transform* body = PlayerBody()) body->SetPosition(position);
    }
    if (EnemyDamage) {
        // Only a collider that carries a MonoUnit itself takes this branch.
        if (auto* unit = other.GetComponent<MonoUnit>()) {
            ShowHitMarkers();
            unit->ApplyDamage(Damage);
            unit->PlayDamageSound();
            ImpactManager::SpawnInpact(other.gameObject(), position);
            SpawnDestroyEffect();
        }
    }
    if (PlayerDamage && other.gameObject().CompareTag("Player")) {
        if (CurrentPlayer* player = CurrentPlayer::Get()) {
            player->SetHealth(player->health() - Damage);
            player->ShowDamageFrom(gameObject());
        }
        SpawnDestroyEffect();
    }
    Resolve();
}

// The projectile stops following the removal event here, so a player removed later does not
// destroy an object that waits in the pool.
void MoveBullet::Resolve() {
    PoolManager::Instance()->PoolDefault->Release(&gameObject());
    playerEvents_.FollowRemoval(false);
    isInit = false;
}

// Ends the object for good instead of releasing it for reuse.
void MoveBullet::Destroy() {
    playerEvents_.FollowRemoval(false);
    isInit = false;
    engine::Destroy(&gameObject());
}
