#pragma once
// The teleport gun's projectile: it flies through everything toward the
// point the gun aimed at, and once within reach of it moves the player's
// body to just in front of that point. Frozen while the player is out of
// control, destroyed with the player.

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/scene/type_registry.h"
#include "weapons/player_events.h"

namespace engine {
class Rigidbody;
}

class TeleportBullet : public engine::Component {
public:
    float speed = 10;
    float TimeToDestroy = 30;  // not used
    int Damage = 10;           // not used
    bool PlayerDamage = false;  // not used
    bool EnemyDamage = true;    // not used
    engine::Ref<engine::Prefab> destroyEffect;         // where it teleported the player
    engine::Ref<engine::Prefab> destroyEffectInSpace;  // where it ended otherwise
    engine::Vec3 rayPoint;  // the aimed point, set by the gun
    float distanceToTeleportPoint = 1.5f;
    bool isTriggered = false;
    engine::Ref<engine::Rigidbody> rigidbody;
    bool isInit = false;
    bool isPause = false;

    void Init();
    void EnableBullet() { isPause = false; }
    void DisableBullet() { isPause = true; }
    // Back to the pool.
    void Remove();
    // The player is gone, and the projectile with it.
    void Destroy();

    static void Reflect(engine::Fields<TeleportBullet>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Teleport();
    void SpawnEndEffect();

    PlayerEvents<TeleportBullet> playerEvents_{*this};
};
