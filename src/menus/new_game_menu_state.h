#pragma once
// The new game menu: a difficulty starts the game in the chosen level; Back
// returns to the main menu.

#include "menus/panel_state.h"

class NewGame_MainMenuState : public PanelState {
public:
    NewGame_MainMenuState() : PanelState("Prefabs/Ui/MainMenuPanels/NewGameMenu_Panel") {}
    void OnStart(engine::Action callback) override;

private:
    void StartGame(int difficulty);
};
