#pragma once
// A projectile that flies straight along its forward axis until anything
// enters its trigger volume: the player's plasma bolts and the monsters'
// thrown and fired projectiles. Taken from the default pool and returned to
// it on contact; it freezes in mid-air while the player is out of control
// and is destroyed with the player.

#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/scene/type_registry.h"
#include "weapons/player_events.h"

#include <string>

class MoveBullet : public engine::Component {
public:
    float speed = 10;         // units a second; 0 stays put
    float TimeToDestroy = 30;  // not used: a projectile lives until it touches something
    int Damage = 10;           // set by the shooter at spawn
    bool PlayerDamage = false;  // hurts the player (monster projectiles)
    bool EnemyDamage = true;    // hurts level units (player projectiles)
    engine::Ref<engine::Prefab> destroyEffect;
    bool isTeleport = false;  // moves the player's body where it lands
    bool playerDamage = false;  // not used
    bool EnableRotation = false;
    float RotationSpeed = 15;  // degrees a second about RotateObject's x axis
    engine::Ref<engine::GameObject> RotateObject;
    bool isInit = false;   // live: allowed to move and to hit
    bool isPause = false;  // frozen while the player is disabled
    bool haveBody = true;  // carries a rigid body; it moves the same way without
    std::string PlayDestroySound = "Sphere";

    void Init();
    void EnableBullet() { isPause = false; }
    void DisableBullet() { isPause = true; }
    // Back to the pool: the flight is over.
    void Resolve();
    // The player is gone, and every projectile with it.
    void Destroy();

    static void Reflect(engine::Fields<MoveBullet>& f);

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SpawnDestroyEffect() const;

    PlayerEvents<MoveBullet> playerEvents_{*this};
};
