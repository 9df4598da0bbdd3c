#include "core/game/states/player_lifecycle.h"

#include "core/game/game.h"
#include "core/levels/level_manager.h"
#include "platform/render/camera.h"
#include "player/gms_player.h"
#include "player/player.h"
#include "pools/pool_manager.h"

namespace PlayerLifecycle {

namespace {

void MenuCamera(bool on) {
    Game& game = *Game::Instance();
    if (game.UiCamera) game.UiCamera->gameObject().SetActive(on);
}

void Movement(bool on) {
    if (GMSPlayer* movement = GMSPlayer::Instance().get()) movement->SetEnabled(on);
}

}  // namespace

void Create(const PlayerData& record) {
    Game& game = *Game::Instance();
    if (game.mainPlayer) return;
    game.mainPlayer = std::make_unique<Player>();
    game.mainPlayer->CreatePlayer(record);
    MenuCamera(false);
}

void Remove() {
    Game& game = *Game::Instance();
    if (!game.mainPlayer) return;
    game.mainPlayer->DestroyPlayer();
    game.mainPlayer.reset();
    MenuCamera(true);
}

void LeaveLevel() {
    if (!Game::Instance()->mainPlayer) return;
    if (PoolManager* pools = PoolManager::Instance().get(); pools && pools->PoolDefault) pools->PoolDefault->DeleteAll();
    if (LevelManager* levels = LevelManager::Instance().get()) levels->UnloadCurrentLevel();
    Remove();
}

void Hold() {
    Player* player = Game::Instance()->mainPlayer.get();
    if (!player) return;
    player->Placeholder = true;
    Movement(false);
}

void Release() {
    Game& game = *Game::Instance();
    if (game.LoadingText) game.LoadingText->SetActive(false);
    GameStatesManager::EnableState(game.Game_GameState.get());
    Player* player = game.mainPlayer.get();
    if (!player) return;
    player->Placeholder = false;
    Movement(true);
    player->SetEnable(true);
}

}  // namespace PlayerLifecycle
