#pragma once
// The load and save menus: ten slot buttons with their labels and a Back
// button. The menu states fill the labels and ask before loading or saving;
// each panel mirrors its state's "a dialog is open" flag.

#include "menus/menu_panel.h"

#include "platform/ui/text.h"

#include <vector>

class SlotsPanel : public MenuPanel {
public:
    std::vector<engine::Ref<engine::Button>> Slots;
    std::vector<engine::Ref<engine::Text>> Texts;

    template <class T>
    static void Reflect(engine::Fields<T>& f) {
        MenuPanel::Reflect(f);
        f("Slots", &SlotsPanel::Slots)("Texts", &SlotsPanel::Texts);
    }
};

class LoadGamePanel : public SlotsPanel {
public:
    bool isShowPopup = false;
    static void Reflect(engine::Fields<LoadGamePanel>& f) { SlotsPanel::Reflect(f); }

protected:
    void OnDisable() override;
};

class SaveGamePanel : public SlotsPanel {
public:
    bool IsPopUpShowed = false;
    static void Reflect(engine::Fields<SaveGamePanel>& f) { SlotsPanel::Reflect(f); }
};
