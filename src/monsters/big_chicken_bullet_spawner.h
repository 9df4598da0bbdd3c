#pragma once
// The boss's muzzle: Shoot() takes a projectile from the default pool here
// and pushes its rigid body once along the muzzle's forward axis with Force.
// Pooled like every projectile, so one that lands goes back to the pool
// instead of lying about. Pressing H fires one by hand, for trying a boss out.

#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/scene/type_registry.h"

class BigChickenBulletSpawner : public engine::Component {
public:
    engine::Ref<engine::Prefab> BulletPrefab;  // carries a rigid body
    int Force = 750;

    static void Reflect(engine::Fields<BigChickenBulletSpawner>& f) {
        f("BulletPrefab", &BigChickenBulletSpawner::BulletPrefab)("Force", &BigChickenBulletSpawner::Force);
    }

    // The projectile, or null (logged) when the template is missing.
    engine::GameObject* Shoot();

protected:
    void Update() override;
};
