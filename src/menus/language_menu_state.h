#pragma once
// The language menu, from the options and on the very first start. A
// language takes effect at once and is kept; from the options it leads back
// there. On the first start the choice stays on screen until Select
// confirms it and the main menu opens; the question is not asked again.

#include "menus/panel_state.h"

class LanguageManager;

class Language_MainMenuState : public PanelState {
public:
    Language_MainMenuState() : PanelState("Prefabs/Ui/MainMenuPanels/LanguageSelector_Panel") {}
    void OnStart(engine::Action callback) override;
    // Made afresh on every visit.
    void OnExit(engine::Action callback) override;

private:
    void Choose(void (LanguageManager::*setLanguage)());
    void Select();
};
