#pragma once
// Tells level objects that hold no reference to the player (monsters,
// projectiles) when the player takes or loses control, so they run or pause.

#include "core/component_singleton.h"
#include "platform/scene/event.h"

class PlayerExtension : public ComponentSingleton<PlayerExtension> {
public:
    engine::Event OnPlayerEnable;
    engine::Event OnPlayerDisable;
};
