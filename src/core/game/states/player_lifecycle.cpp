/*
 * Creates, holds, releases and removes the single player kept in Game::mainPlayer, and unloads the
 * level around it, for the game states. That pointer owns the player, and null means there is
 * none. A loading state calls Create and then Hold, and Release gives control later.
 */
#include "core/game/states/player_lifecycle.h"

#include "core/game/game.h"
#include "core/levels/level_manager.h"
#include "persistence/unit_save.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "player/gms_player.h"
#include "player/player.h"
#include "pools/pool_manager.h"
#include "weapons/weapon_manager.h"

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
    // The menu camera is the player's opposite: off once a player is made, on again when it is
    // removed.
    MenuCamera(false);
}

void Remove() {
    Game& game = *Game::Instance();
    if (!game.mainPlayer) return;
    // DestroyPlayer needs the Player object, so it runs before the reset.
    game.mainPlayer->DestroyPlayer();
    game.mainPlayer.reset();
    MenuCamera(true);
}

void UnloadLevel() {
    // The pool is emptied ahead of the early returns, so it happens even when no level is left to
    // unload.
    if (PoolManager* pools = PoolManager::Instance().get(); pools && pools->PoolDefault) pools->PoolDefault->DeleteAll();
    LevelManager* levels = LevelManager::Instance().get();
    if (!levels) return;
    const Level& level = levels->CurrentLevel;
    // A level may be unloaded twice, by the death state and then by the next-level state; with its
    // scene already gone, the second call stops here.
    if (level.HasScene() && !engine::World::Current().FindScene(level.SceneName)) return;
    levels->UnloadCurrentLevel();
}

void LeaveLevel() {
    // This test covers the unloading too: without a player, the level is left alone.
    if (!Game::Instance()->mainPlayer) return;
    UnloadLevel();
    Remove();
}

void Hold() {
    Player* player = Game::Instance()->mainPlayer.get();
    if (!player) return;
    player->Placeholder = true;
    // Hold stops movement alone, while Freeze disables the whole player and the weapon sway.
    Movement(false);
}

void Freeze() {
    Player* player = Game::Instance()->mainPlayer.get();
    if (!player) return;
    player->Placeholder = true;
    player->SetEnable(false);
    if (player->weaponManager) player->weaponManager->StopSway();
}

void Release() {
    Game& game = *Game::Instance();
    if (game.LoadingText) game.LoadingText->SetActive(false);
    // The switch to play happens even without a player.
    GameStatesManager::EnableState(game.Game_GameState.get());
    Player* player = game.mainPlayer.get();
    if (!player) return;
    player->Placeholder = false;
    // Before SetEnable, which enables it too: gone live first, the movement
    // ticks ahead of the HUD that SetEnable brings up. The other order plays
    // differently (the campaign bot's run through the levels changes).
    Movement(true);
    player->SetEnable(true);
}

engine::Quat StartFacing(const UnitSave& document) {
    const engine::Quat q = document.PlayerRotation;
    // Four zeros are no rotation, so they become the identity; any other value is returned
    // unchanged.
    return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0 ? engine::Quat::Identity() : q;
}

}  // namespace PlayerLifecycle
