#include "weapons/teleport_bullet.h"

#include "platform/physics/rigidbody.h"
#include "presentation/audio_manager.h"
#include "weapons/player_link.h"
#include "pools/pool_manager.h"
#include "world/feedback/glitch_activator.h"

#include <algorithm>

namespace {
constexpr float kSoundLifeTime = 3;
constexpr float kEffectLifeTime = 3;

// The point of the segment a..b nearest to p.
engine::Vec3 NearestOnSegment(engine::Vec3 a, engine::Vec3 b, engine::Vec3 p) {
    const engine::Vec3 ab = b - a;
    const float lengthSq = engine::Vec3::Dot(ab, ab);
    if (lengthSq == 0) return a;
    return a + ab * std::clamp(engine::Vec3::Dot(p - a, ab) / lengthSq, 0.0f, 1.0f);
}
}  // namespace

void TeleportBullet::Reflect(engine::Fields<TeleportBullet>& f) {
    f("speed", &TeleportBullet::speed)("TimeToDestroy", &TeleportBullet::TimeToDestroy);
    f("Damage", &TeleportBullet::Damage)("PlayerDamage", &TeleportBullet::PlayerDamage);
    f("EnemyDamage", &TeleportBullet::EnemyDamage)("destroyEffect", &TeleportBullet::destroyEffect);
    f("destroyEffectInSpace", &TeleportBullet::destroyEffectInSpace);
    f("distanceToTeleportPoint", &TeleportBullet::distanceToTeleportPoint);
}

void TeleportBullet::Init() {
    playerEvents_.FollowRemoval(true);
    isTriggered = false;
    isInit = true;
}

void TeleportBullet::OnEnable() {
    if (!isInit) Init();
    rigidbody = GetComponent<engine::Rigidbody>();
    playerEvents_.FollowControl(true);
}

void TeleportBullet::OnDisable() {
    SpawnEndEffect();
    isInit = false;
    playerEvents_.FollowControl(false);
}

void TeleportBullet::Update() {
    if (isPause) return;
    const engine::Vec3 from = transform().position();
    transform().Translate(transform().forward() * (speed * engine::Time::deltaTime()));
    if (isTriggered) return;
    // The whole step, not only where it ends: a long frame would carry it past the aimed point.
    const engine::Vec3 nearest = NearestOnSegment(from, transform().position(), rayPoint);
    if (engine::Vec3::Distance(nearest, rayPoint) < distanceToTeleportPoint) {
        transform().SetPosition(nearest);  // the arrival effect shows where it passed
        Teleport();
    }
}

void TeleportBullet::Teleport() {
    isTriggered = true;
    if (engine::Transform* body = PlayerBody()) {
        const engine::Vec3 from = body->position();
        AudioManager::Instance()->PlaySound("TeleportBulletHit", from, kSoundLifeTime, false);
        // Just in front of the aimed surface, or where the body stands if that is nearer.
        body->SetPosition(engine::Vec3::MoveTowards(rayPoint, from, distanceToTeleportPoint));
    }
    if (GlitchActivator* glitch = GlitchActivator::Instance().get()) glitch->EnableGlitch();
    Remove();
}

void TeleportBullet::SpawnEndEffect() {
    // Only a flight that ends shows an effect: not a projectile torn down with its level.
    if (!isInit || gameObject().IsDestroying()) return;
    const engine::Ref<engine::Prefab>& effect = isTriggered ? destroyEffect : destroyEffectInSpace;
    if (!effect) return;
    Pool& pool = *PoolManager::Instance()->PoolDefault;
    if (engine::GameObject* go = pool.Spawn(effect, transform().position(), engine::Quat::Identity())) {
        pool.Release(go, kEffectLifeTime);
    }
}

void TeleportBullet::Remove() {
    PoolManager::Instance()->PoolDefault->Release(&gameObject());
    playerEvents_.FollowRemoval(false);
    isInit = false;
}

void TeleportBullet::Destroy() {
    isInit = false;
    engine::Destroy(&gameObject());
}
