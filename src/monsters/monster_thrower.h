#pragma once
// A monster that throws projectiles from a point of its body: the alien, the
// poltergeist and the hatcher. Throw() takes one from the default pool and
// aims it at the player; ThrowAttack() is the walkers' whole attack.

#include "monsters/monster.h"

class MonsterThrower : public Monster {
public:
    engine::Ref<engine::Prefab> ThrowObject;            // the projectile
    engine::Ref<engine::GameObject> SpawnThrowPosition;  // where projectiles start

    template <class T>
    static void Reflect(engine::Fields<T>& f) {
        Monster::Reflect(f);
        f("ThrowObject", &MonsterThrower::ThrowObject)("SpawnThrowPosition", &MonsterThrower::SpawnThrowPosition);
    }

protected:
    // One projectile of `projectile` at SpawnThrowPosition, aimed at the
    // player plus `aimOffset`; `damage` (when given) replaces its own.
    // Null when it could not be thrown.
    engine::GameObject* Throw(const engine::Ref<engine::Prefab>& projectile, engine::Vec3 aimOffset,
                              std::optional<int> damage);
    // Pose ATTACK, one projectile of ThrowObject with AttackDamage, pose
    // IDLE, attackDelay of rest, then back to following.
    engine::Routine ThrowAttack();
};
