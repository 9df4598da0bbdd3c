#include "weapons/player_link.h"

#include "core/game.h"
#include "player/player.h"

Player* CurrentPlayer() {
    Game* game = Game::Instance().get();
    return game ? game->mainPlayer.get() : nullptr;
}

engine::Transform* PlayerBody() {
    Player* player = CurrentPlayer();
    return player && player->playerPrefab ? &player->playerPrefab->transform() : nullptr;
}

void ShowHitMarkers() {
    // The crosshair's ShowHitCrosshire runs here (Player::CrosshireComp) once
    // the crosshair component lands with the damage feedback.
}
