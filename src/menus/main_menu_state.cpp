/*
 * Runs the two ends of the menu machine. The main menu state puts up the background and its panel,
 * then binds each button to the state it leads to. The empty state hides the background.
 */
#include "menus/main_menu_state.h"

#include "core/game_state.h"
#include "menus/load_game_menu_state.h"
#include "menus/main_menu_container.h"
#include "menus/main_menu_panel.h"
#include "menus/new_game_menu_state.h"
#include "menus/options_menu_state.h"
#include "menus/save_game_menu_state.h"
#include "platform/ui/button.h"

void MainMenu_MainMenuState::OnStart(engine::Action callback) {
    MainMenuContainer::ShowBackground();
    ShowPanel();
    mainMenuPanelComponent = PanelComponent<MainMenuPanel>();
    // The component may be missing; then nothing is bound, but the callback still runs.
    if (MainMenuPanel* p = mainMenuPanelComponent) {
        Bind(p->NewGameButton.get(), [this] { HideTo<NewGame_MainMenuState>(); });
        Bind(p->LoadGameButton.get(), [this] { HideTo<LoadGame_MainMenuState>(); });
        Bind(p->SaveGameButton.get(), [this] { HideTo<SaveGame_MainMenuState>(); });
        Bind(p->OptionsButton.get(), [this] { HideTo<Options_MainMenuState>(); });
        // Shown in play only: back to the title, which puts the level away.
        Bind(p->ExitButton.get(), [this] {
            UiSelect();
            HideThen([this] {
                // The empty state comes first: the title's game state opens its own menu, which a
                // later switch to the empty state would close again.
                Go<Default_MainMenuState>();
                GameStatesManager::EnableState(GameStateId::MainMenu);
            });
        });
    }
    if (callback) callback();
}

void Default_MainMenuState::OnStart(engine::Action callback) {
    MainMenuContainer::MenuBackground_Panel().Hide();
    if (callback) callback();
}
