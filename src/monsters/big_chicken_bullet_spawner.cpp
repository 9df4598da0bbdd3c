/*
 * Fires pooled projectiles: a shot spawns one, wipes the motion left on its body and then pushes
 * it, so the speed depends on this push alone.
 */
#include "monsters/big_chicken_bullet_spawner.h"

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/rigidbody.h"
#include "pools/pool_manager.h"

engine::GameObject* BigChickenBulletSpawner::Shoot() {
    engine::GameObject* bullet =
        PoolManager::Instance()->PoolDefault->Spawn(BulletPrefab, transform().position(), engine::Quat::Identity());
    if (!bullet) {
        engine::log::Error("> {}: no bullet template to shoot", gameObject().name());
        return nullptr;
    }
    if (auto* body = bullet->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity({});  // a reused one still carries its last flight
        body->SetAngularVelocity({});
        // The bullet is spawned unrotated, so the aim comes from turning this object, not from the
        // projectile.
        body->AddForce(transform().forward() * static_cast<float>(Force));
    }
    return bullet;
}

void BigChickenBulletSpawner::Update() {
    if (engine::Input::Main().GetKeyDown(engine::Key::H)) Shoot();
}
