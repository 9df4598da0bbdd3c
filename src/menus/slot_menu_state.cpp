/*
 * Runs a menu of save slots: starting it shows the panel, binds the buttons and fills the labels,
 * and a click reaches the subclass through OnSlot. The subclass calls Ask, which raises the flag
 * and opens a dialog; CloseDialog lowers it again.
 */
#include "menus/slot_menu_state.h"

#include "menus/main_menu_state.h"
#include "menus/slot_panels.h"
#include "persistence/save_manager.h"
#include "platform/ui/text.h"
#include "presentation/language_manager.h"

#include <algorithm>

void SlotMenuState::OnStart(engine::Action callback) {
    ShowPanel();
    if (SlotsPanel* p = PanelComponent<SlotsPanel>()) {
        // The smaller count guards both sides: 12 buttons with 10 save slots would bind only 0 to
        // 9. Texts get their own limit, as that list may differ in length.
        const int count = std::min<int>(p->Slots.size(), SaveManager::kSlotCount);
        for (int i = 0; i < count; ++i) Bind(p->Slots[i].get(), [this, i] { OnSlot(i); });
        Bind(p->BackButton.get(), [this] { BackTo<MainMenu_MainMenuState>(); });
        for (int i = 0; i < std::min<int>(p->Texts.size(), SaveManager::kSlotCount); ++i) {
            if (p->Texts[i]) p->Texts[i]->SetText(SaveManager::HasSlot(i) ? SaveManager::GetSlotName(i) : kEmptySlot);
        }
    }
    // Comes after ShowPanel so that an override can reach the panel's component.
    SetShowPopUp(false);
    if (callback) callback();
}

void SlotMenuState::OnExit(engine::Action callback) {
    if (dialog && dialog->isShow) CloseDialog();
    PanelState::OnExit(std::move(callback));
}

// `slot` must not be negative; only the upper end is checked.
std::string SlotMenuState::SlotLabel(int slot) {
    SlotsPanel* p = PanelComponent<SlotsPanel>();
    if (!p || slot >= static_cast<int>(p->Texts.size()) || !p->Texts[slot]) return kEmptySlot;
    return p->Texts[slot]->text();
}

void SlotMenuState::Ask(const char* questionKey, engine::Action onYes) {
    SetShowPopUp(true);
    // Assigning a new dialog destroys the previous one.
    dialog = std::make_unique<PopUpDialog>();
    dialog->Show(Word(questionKey), Word("#No"), Word("#Yes"), [this] { CloseDialog(); },
                 [this, onYes = std::move(onYes)] {
                     // `onYes` may switch states and so close the dialog already. Closing twice is
                     // harmless, since CloseDialog hides the dialog but keeps the object.
                     onYes();
                     CloseDialog();
                 });
}

void SlotMenuState::CloseDialog() {
    if (dialog) dialog->Hide();
    SetShowPopUp(false);
}
