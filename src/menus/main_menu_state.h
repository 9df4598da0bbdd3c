#pragma once
// The main menu (at the title and in play) and the empty state that closes
// the menus: starting, loading, saving and resuming all end there.

#include "menus/panel_state.h"

class MainMenuPanel;

class MainMenu_MainMenuState : public PanelState {
public:
    MainMenu_MainMenuState() : PanelState("Prefabs/Ui/MainMenuPanels/MainMenu_Panel") {}
    void OnStart(engine::Action callback) override;

    MainMenuPanel* mainMenuPanelComponent = nullptr;
};

class Default_MainMenuState : public State {
public:
    void OnStart(engine::Action callback) override;
};
