/*
 * Pauses and resumes the game by the menu key, and pauses it when the app goes to the background.
 * The static paused_ flag marks a pause made through Pause(), so the key doesn't close a menu
 * while the player is disabled for another reason.
 */
#include "hud/link/pause_keys.h"

#include "hud/key.h"
#include "platform/input/input.h"
#include "player/player.h"

void PauseKeys::Pause() {
    Player* player = Player::Current();
    if (!player || player->Placeholder || !player->Enable()) return;
    player->OpenMenu();
    paused_ = true;
}

void PauseKeys::Update() {
    static const Key menu("menu");
    Player* player = Player::Current();
    if (!player || player->Placeholder) return;
    if (player->Enable()) {
        paused_ = false;  // whatever paused it last has let go
        if (menu.GetButtonDown() || engine::Input::Main().WentToBackgroundThisFrame()) Pause();
    } else if (paused_ && menu.GetButtonDown()) {
        player->CloseMenu();
        paused_ = false;
    }
}
