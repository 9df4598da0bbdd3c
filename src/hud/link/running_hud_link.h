#pragma once
// The HudLink of the running game: the HUD's menu, weapon and cheat buttons
// acting on the current player and its weapon manager.

#include "hud/hud_link.h"

class RunningHudLink final : public HudLink {
public:
    // Installs the one link for the process.
    static void Install();

    void OpenMenu() override;
    void PreviousWeapon() override;
    void NextWeapon() override;
    void Arsenal() override;
    void GodMode() override;
    void SkipLevel(bool forgetSaveAndKeys) override;
};
