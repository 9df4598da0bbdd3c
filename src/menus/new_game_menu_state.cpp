/*
 * Shows the difficulty menu and starts the game once the panel has hidden. The starting level is
 * not passed along here: the panel has already put it in the level manager.
 */
#include "menus/new_game_menu_state.h"

#include "core/game_state.h"
#include "menus/main_menu_state.h"
#include "menus/new_game_panel.h"
#include "persistence/settings.h"
#include "platform/ui/button.h"

void NewGame_MainMenuState::OnStart(engine::Action callback) {
    ShowPanel();
    if (NewGamePanel* p = PanelComponent<NewGamePanel>()) {
        Bind(p->BackButton.get(), [this] { BackTo<MainMenu_MainMenuState>(); });
        Bind(p->EasyButton.get(), [this] { StartGame(0); });
        Bind(p->MediumButton.get(), [this] { StartGame(1); });
        Bind(p->HardButton.get(), [this] { StartGame(2); });
    }
    if (callback) callback();
}

void NewGame_MainMenuState::StartGame(int difficulty) {
    UiSelect();
    HideThen([this, difficulty] {
        panel.Hide();
        // The difficulty is stored and the menus are emptied before the new game state is enabled,
        // so it starts with both in place.
        Settings::Setting_Difficulty.SetValue(difficulty);
        Go<Default_MainMenuState>();
        GameStatesManager::EnableState(GameStateId::NewGame);
    });
}
