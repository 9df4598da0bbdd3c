/*
 * Starts play straight from a scene when the game holds no main player yet, using this point's
 * health, armor and transform as the record.
 */
#include "player/player_start_point.h"

#include "core/game.h"
#include "platform/render/camera.h"
#include "persistence/settings.h"
#include "player/player.h"

void PlayerStartPoint::Start() {
    if (!Settings::IsInit()) Settings::Init();
    Game& game = *Game::Instance();
    if (game.mainPlayer) return;
    PlayerData data;
    data.health = health;
    data.armor = armor;
    data.position = transform().position();
    data.rotation = transform().rotation();
    game.mainPlayer = std::make_unique<Player>();
    game.mainPlayer->CreatePlayer(data);
    if (game.UiCamera) game.UiCamera->gameObject().SetActive(false);
    // CreatePlayer leaves the player disabled, so control is given here.
    game.mainPlayer->SetEnable(true);
}
