#pragma once
// What the load and save menus share: ten slot buttons labelled with the
// saves' names ("- - -" for an empty slot), a confirmation dialog per click
// and a flag that holds further clicks while the dialog is open.

#include "menus/panel_state.h"
#include "menus/pop_up_dialog.h"

#include <memory>

class SlotsPanel;

class SlotMenuState : public PanelState {
public:
    static constexpr const char* kEmptySlot = "- - -";

    using PanelState::PanelState;
    void OnStart(engine::Action callback) override;
    // A dialog still open goes with the menu.
    void OnExit(engine::Action callback) override;

    bool isShowPopUp() const { return _isShowPopup; }
    // Also mirrored on the panel.
    virtual void SetShowPopUp(bool value) { _isShowPopup = value; }
    // The dialog of the last slot click (open or not), or null.
    PopUpDialog* Dialog() { return dialog.get(); }

protected:
    virtual void OnSlot(int slot) = 0;
    // A fresh dialog asking `questionKey`: No closes it, Yes runs `onYes` and closes it.
    void Ask(const char* questionKey, engine::Action onYes);
    void CloseDialog();
    // The label of slot `slot` as the panel shows it.
    std::string SlotLabel(int slot);

    bool _isShowPopup = false;
    std::unique_ptr<PopUpDialog> dialog;
};
