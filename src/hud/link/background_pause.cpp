/*
 * Polls the input each frame and opens the menu only for a real, enabled player, so one already
 * paused is left alone.
 */
#include "hud/link/background_pause.h"

#include "platform/input/input.h"
#include "player/player.h"

void BackgroundPause::Update() {
    if (!engine::Input::Main().WentToBackgroundThisFrame()) return;
    Player* player = Player::Current();
    if (player && !player->Placeholder && player->Enable()) player->OpenMenu();
}
