#pragma once
// Where the game states show their screens: the UI pool's parent, over the
// level; null (the screen at the root) when the scene has no pools.

#include "pools/pool_manager.h"

inline engine::Transform* ScreenParent() {
    PoolManager* pools = PoolManager::Instance().get();
    return pools && pools->UiPoolParent ? &pools->UiPoolParent->transform() : nullptr;
}
