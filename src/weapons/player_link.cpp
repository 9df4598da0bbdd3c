#include "weapons/player_link.h"

#include "core/game.h"
#include "player/crosshire.h"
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
    Player* player = CurrentPlayer();
    if (player && player->CrosshireComp) player->CrosshireComp->ShowHitCrosshire();
}
