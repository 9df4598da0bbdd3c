/*
 * Turns a confirmed click on a slot into a save, then leaves the menu. The base class supplies the
 * buttons, labels and dialog.
 */
#include "menus/save_game_menu_state.h"

#include "menus/main_menu_container.h"
#include "menus/main_menu_state.h"
#include "menus/slot_panels.h"
#include "persistence/save_manager.h"

SaveGame_MainMenuState::SaveGame_MainMenuState() : SlotMenuState("Prefabs/Ui/MainMenuPanels/SaveGame_Panel") {}

// The panel's flag is a copy; clicks are held back by the base's flag.
void SaveGame_MainMenuState::SetShowPopUp(bool value) {
    SlotMenuState::SetShowPopUp(value);
    if (SaveGamePanel* p = PanelComponent<SaveGamePanel>()) p->IsPopUpShowed = value;
}

void SaveGame_MainMenuState::OnSlot(int slot) {
    // Empty slots may be saved into.
    if (isShowPopUp()) return;
    // The slot is captured by value because Yes comes after this call has returned. Leaving the
    // state already closes the dialog, and the close that Ask does afterwards finds no window.
    Ask("#DoYouWantToSave", [this, slot] {
        if (SaveManager* saves = SaveManager::Instance().get()) saves->Save(slot, "");
        Go<Default_MainMenuState>();
        MainMenuContainer::CloseMenu();
    });
}
