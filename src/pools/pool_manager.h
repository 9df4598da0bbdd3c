#pragma once
// The game-wide pools: UI under the UI root, zero-anchored UI texts, and the
// default pool for world effects, projectiles, sounds and the level itself.

#include "core/component_singleton.h"
#include "pools/pool.h"

#include <memory>

class PoolManager : public ComponentSingleton<PoolManager> {
public:
    engine::Ref<engine::GameObject> UiPoolParent;
    std::unique_ptr<Pool> PoolUi;
    engine::Ref<engine::GameObject> UiPoolZeroParent;
    std::unique_ptr<Pool> PoolUiZero;
    engine::Ref<engine::GameObject> DefaultPoolParent;
    std::unique_ptr<Pool> PoolDefault;
    engine::Ref<engine::GameObject> PickupPoint;

    static void Reflect(engine::Fields<PoolManager>& f) {
        f("UiPoolParent", &PoolManager::UiPoolParent)("UiPoolZeroParent", &PoolManager::UiPoolZeroParent);
        f("DefaultPoolParent", &PoolManager::DefaultPoolParent)("PickupPoint", &PoolManager::PickupPoint);
    }

protected:
    void Awake() override {
        PoolUi = std::make_unique<Pool>(UiPoolParent);
        PoolUiZero = std::make_unique<Pool>(UiPoolZeroParent);
        PoolDefault = std::make_unique<Pool>(DefaultPoolParent);
    }
};
