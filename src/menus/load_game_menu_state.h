#pragma once
// The load menu: a saved slot, confirmed, loads that game; Back returns to
// the main menu.

#include "menus/slot_menu_state.h"

class LoadGame_MainMenuState : public SlotMenuState {
public:
    LoadGame_MainMenuState();
    void SetShowPopUp(bool value) override;

protected:
    void OnSlot(int slot) override;
};
