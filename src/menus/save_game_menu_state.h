#pragma once
// The save menu (in play): any slot, confirmed, takes the running game, and
// play resumes; Back returns to the main menu.

#include "menus/slot_menu_state.h"

class SaveGame_MainMenuState : public SlotMenuState {
public:
    SaveGame_MainMenuState();
    void SetShowPopUp(bool value) override;

protected:
    void OnSlot(int slot) override;
};
