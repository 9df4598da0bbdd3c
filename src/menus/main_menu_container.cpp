/*
 * Owns the menu states of the current world and offers the calls that open, close and query them.
 * One state manager holds a state for each menu page, and moving between pages means enabling
 * another state. Default_MainMenuState is the page that shows the menu as closed, so closing means
 * enabling it rather than tearing anything down. The title and the in-game menu share the same
 * main menu state.
 */
#include "menus/main_menu_container.h"

#include "menus/language_menu_state.h"
#include "menus/load_game_menu_state.h"
#include "menus/main_menu_state.h"
#include "menus/new_game_menu_state.h"
#include "menus/options_menu_state.h"
#include "menus/save_game_menu_state.h"
#include "persistence/settings.h"
#include "platform/scene/world.h"
#include "player/player.h"
#include "pools/pool_manager.h"

// The menu data of one world: the manager, which takes ownership of the states, and the background
// panel. A state has to be added here before it can be enabled by type.
struct MainMenuContainer::Menus {
    Menus() {
        manager.AddState(std::make_unique<MainMenu_MainMenuState>());
        manager.AddState(std::make_unique<NewGame_MainMenuState>());
        manager.AddState(std::make_unique<LoadGame_MainMenuState>());
        manager.AddState(std::make_unique<SaveGame_MainMenuState>());
        manager.AddState(std::make_unique<Options_MainMenuState>());
        manager.AddState(std::make_unique<KeysMapping_MainMenuState>());
        manager.AddState(std::make_unique<Graphics_MainMenuState>());
        manager.AddState(std::make_unique<Default_MainMenuState>());
        manager.AddState(std::make_unique<Language_MainMenuState>());
    }
    StateManager manager;
    ResourceContainer<engine::GameObject> background{"Prefabs/Ui/MenuBackground_Panel"};
};

// Looked up through the current world on each call, so menus of one world are not mixed with those
// of another. Callers should ask again rather than keep the reference.
MainMenuContainer::Menus& MainMenuContainer::Current() { return engine::World::Current().Local<Menus>(); }

StateManager& MainMenuContainer::mainMenuStateManager() { return Current().manager; }

ResourceContainer<engine::GameObject>& MainMenuContainer::MenuBackground_Panel() { return Current().background; }

void MainMenuContainer::ShowBackground() {
    ResourceContainer<engine::GameObject>& background = MenuBackground_Panel();
    PoolManager* pools = PoolManager::Instance().get();
    // Without a pool manager or its UI parent the background is shown with a null parent.
    engine::Transform* parent = pools && pools->UiPoolParent ? &pools->UiPoolParent->transform() : nullptr;
    background.Show(parent);
    // Behind everything else in the pool: the HUD, the dialog.
    if (background.SpawnedObject) background.SpawnedObject->transform().SetAsFirstSibling();
}

void MainMenuContainer::OpenTitle() {
    // The first start asks for a language before anything else; choosing one
    // and pressing Select leads on to the main menu.
    if (!Settings::Setting_FirstLangSelect.Value()) {
        ShowBackground();
        Enable<Language_MainMenuState>();
        return;
    }
    // Reached only when a language was already confirmed.
    Enable<MainMenu_MainMenuState>();
}

void MainMenuContainer::OpenInGameMenu() { Enable<MainMenu_MainMenuState>(); }

void MainMenuContainer::CloseMenu() {
    // The menu leaves first, then the player gets control back. With no player, as on the title
    // screen, only the menu changes.
    Enable<Default_MainMenuState>();
    if (Player* player = Player::Current()) player->SetEnable(true);
}

bool MainMenuContainer::IsMenuOpen() {
    State* current = mainMenuStateManager().currentState();
    // Before any state has been enabled there is no current one, and that counts as closed too.
    // InGameMenuKeys relies on this answer to decide whether its key may open the menu.
    return current && !mainMenuStateManager().IsCurrent<Default_MainMenuState>();
}
