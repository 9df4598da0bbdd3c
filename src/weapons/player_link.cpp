/*
 * Both functions look the current player up on each call and accept that there is none.
 */
#include "weapons/player_link.h"

#include "core/current_player.h"

engine::Transform* PlayerBody() {
    CurrentPlayer* player = CurrentPlayer::Get();
    return player ? player->Body() : nullptr;
}

void ShowHitMarkers() {
    if (CurrentPlayer* player = CurrentPlayer::Get()) player->ShowHitMarkers();
}
