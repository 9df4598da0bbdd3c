/*
 * Checks the menu keys once per update and asks the player to open the menu when the game state
 * allows it.
 */
#include "menus/in_game_menu_keys.h"

#include "core/game_state.h"
#include "menus/main_menu_container.h"
#include "menus/menu_input.h"
#include "platform/input/input.h"
#include "player/player.h"

void InGameMenuKeys::Update(float) {
    const engine::Input& in = engine::Input::Main();
    if (!in.GetKeyDown(engine::Key::Escape) && !in.Controller().GetButtonDown(engine::GamepadButton::Start)) return;
    Player* player = Player::Current();
    GameState* playing = GameStatesManager::State(GameStateId::Game);
    // The test of playing is needed on its own: if both it and the current state were null, the
    // comparison alone would let the key through.
    if (!player || !player->Enable() || !playing || GameStatesManager::CurrentState() != playing) return;
    // The Escape that just closed the menu does not open it again.
    if (MainMenuContainer::IsMenuOpen() || MenuInput::PressedThisFrame()) return;
    player->OpenMenu();
}

void InstallInGameMenuKeys(engine::World& world) {
    // Installing twice in the same world keeps the first system, so one key press is not handled
    // twice.
    if (!world.GetSystem<InGameMenuKeys>()) world.AddSystem(std::make_unique<InGameMenuKeys>());
}
