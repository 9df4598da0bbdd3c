#pragma once
// Escape, or the controller's Start, opens the in-game menu while a level
// is played and the player is in control.

#include "platform/scene/world.h"

class InGameMenuKeys : public engine::System {
public:
    void Update(float dt) override;
};

void InstallInGameMenuKeys(engine::World& world);
