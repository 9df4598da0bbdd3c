/*
 * Turns a click on a saved slot into a loaded game, after a question to the player. The base class
 * supplies the slots and the dialog; this state decides which clicks count and what follows a yes.
 */
#include "menus/load_game_menu_state.h"

#include "core/game_state.h"
#include "menus/main_menu_state.h"
#include "menus/slot_panels.h"
#include "persistence/save_manager.h"
#include "persistence/settings.h"

LoadGame_MainMenuState::LoadGame_MainMenuState() : SlotMenuState("Prefabs/Ui/MainMenuPanels/LoadGame_Panel") {}

void LoadGame_MainMenuState::SetShowPopUp(bool value) {
    SlotMenuState::SetShowPopUp(value);
    // The panel holds its own copy of the flag, kept in step here.
    if (LoadGamePanel* p = PanelComponent<LoadGamePanel>()) p->isShowPopup = value;
}

void LoadGame_MainMenuState::OnSlot(int slot) {
    // Empty slots have nothing to load, and while the dialog is open further clicks are ignored so
    // that a second question cannot start.
    if (SlotLabel(slot) == kEmptySlot || isShowPopUp()) return;
    Ask("#DoYouWantToLoad", [this, slot] {
        // The save may have gone while the dialog was open.
        if (!SaveManager::HasSlot(slot)) return;
        panel.Hide();
        // The slot is stored before the state change, so it is already in place when LoadGame
        // begins.
        Settings::Setting_LoadedSlot.SetValue(slot);
        GameStatesManager::EnableState(GameStateId::LoadGame);
        Go<Default_MainMenuState>();
    });
}
