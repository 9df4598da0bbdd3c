#pragma once
// The bullet impact: blood on what is tagged "Enemy", dust on everything
// else, taken from the default pool, turned loosely toward the player and
// returned after two seconds.

#include "core/resource_container.h"
#include "platform/math/vec.h"

namespace engine {
class GameObject;
struct RaycastHit;
}  // namespace engine

class ImpactManager {
public:
    static inline ResourceObject<engine::Prefab> dustImpact{"Prefabs/Effects/Weapon/ImpactMobile"};
    static inline ResourceObject<engine::Prefab> enemyImpact{"Prefabs/Effects/Weapon/Blood1"};

    static void SpawnInpact(const engine::RaycastHit& hit);
    static void SpawnInpact(const engine::GameObject& gameObj, engine::Vec3 position);
};
