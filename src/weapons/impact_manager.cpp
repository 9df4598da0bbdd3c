#include "weapons/impact_manager.h"

#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "weapons/player_link.h"
#include "pools/pool_manager.h"

namespace {

constexpr float kLifeTime = 2;

// Up to a hundred units off on each axis: every splash faces a little differently.
engine::Vec3 Scatter() {
    auto r = [] { return static_cast<float>(engine::Random::Range(-100, 100)); };
    return {r(), r(), r()};
}

}  // namespace

void ImpactManager::SpawnInpact(const engine::RaycastHit& hit) { SpawnInpact(hit.collider->gameObject(), hit.point); }

void ImpactManager::SpawnInpact(const engine::GameObject& gameObj, engine::Vec3 position) {
    ResourceObject<engine::Prefab>& effect = gameObj.CompareTag("Enemy") ? enemyImpact : dustImpact;
    Pool& pool = *PoolManager::Instance()->PoolDefault;
    engine::GameObject* impact = pool.Spawn(effect.Resource(), position, engine::Quat::Identity());
    if (!impact) return;  // the missing template was reported when it was loaded
    const engine::Transform* body = PlayerBody();
    impact->transform().LookAt((body ? body->position() : engine::Vec3{}) + Scatter());
    pool.Release(impact, kLifeTime);
}
