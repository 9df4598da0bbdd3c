#pragma once
// The one menu machine of the game and the menu background. The title's game
// state opens the main menu here, the player's menu button opens it in play,
// level loading closes it (the empty default state), and resuming closes it
// and gives the player control back. The machine belongs to the current
// world, made with its nine states on first use.
//
//   MainMenuContainer::OpenTitle();                      // the title's game state
//   MainMenuContainer::Enable<Default_MainMenuState>();  // a level loads

#include "core/resource_container.h"
#include "menus/state_manager.h"

class MainMenuContainer {
public:
    static StateManager& mainMenuStateManager();
    static ResourceContainer<engine::GameObject>& MenuBackground_Panel();

    template <class T>
    static void Enable() {
        mainMenuStateManager().Enable<T>();
    }
    // The title's menu: the language choice on the very first start, the main menu after.
    static void OpenTitle();
    // The in-game menu over a paused player.
    static void OpenInGameMenu();
    // The empty state; the player, if any, takes control again.
    static void CloseMenu();
    // The background under the UI pool, behind the rest of it.
    static void ShowBackground();
    // A menu other than the empty state is up.
    static bool IsMenuOpen();

private:
    struct Menus;
    static Menus& Current();
};
