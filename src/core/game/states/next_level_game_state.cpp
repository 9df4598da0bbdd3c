/*
 * Picks the level to play after a win or a death and carries the player's record into it. OnStart
 * takes the record and removes the player, then Choose sets the level index, the record and the
 * checkpoint flag. OnIdle unloads the old level and loads the chosen one, and OnLoaded builds the
 * player from those fields. Choose looks up CurrentLevel by name, so it has to run before the new
 * load.
 */
#include "core/game/states/next_level_game_state.h"

#include "core/component_tools.h"
#include "core/di.h"
#include "core/game/game.h"
#include "core/game/states/player_lifecycle.h"
#include "core/levels/level_manager.h"
#include "persistence/save_manager.h"
#include "persistence/settings.h"
#include "platform/log/log.h"
#include "player/player.h"

using engine::log::Error;

NextLevel_GameState::NextLevel_GameState() { DI::Add(this); }

void NextLevel_GameState::OnStart(engine::Action callback) {
    Player* player = Game::Instance()->mainPlayer.get();
    // Taken before Remove below destroys the player.
    if (player) previousPlayerData = player->GetPlayerData();
    else Error("Next level: no player to carry into the level; it starts as its document says");
    PlayerLifecycle::Remove();
    Choose();
    const std::vector<Level>& levels = LevelManager::Instance()->AllLevels;
    // An index past the last level shows no loading screen; OnIdle ends the game instead.
    if (nextLevelIndex < static_cast<int>(levels.size())) loading.Show(levels[nextLevelIndex]);
    if (callback) callback();
}

void NextLevel_GameState::Choose() {
    LevelManager& levels = *LevelManager::Instance();
    fromCheckpoint = false;
    for (int i = 0; i < static_cast<int>(levels.AllLevels.size()); ++i) {
        if (levels.AllLevels[i].name != levels.CurrentLevel.name) continue;
        if (Settings::Setting_Death.Value() == 0) {
            // After a win the index moves one on: in a campaign of 3 levels, winning index 2 gives
            // 3, which OnIdle takes as the end.
            nextLevelIndex = i + 1;
            continue;
        }
        // Lowered once read, or the next win would count as a death.
        Settings::Setting_Death.SetValue(0);
        lastSave = SaveManager::GetLastSave();
        // The save counts only if it was made in this level: after a death in level 2 with the
        // last save in level 1, level 2 restarts from its own document.
        if (Settings::Setting_LastSave.Value() != "none" && lastSave && lastSave->level == i) {
            previousPlayerData = lastSave->playerData;
            fromCheckpoint = true;
            nextLevelIndex = lastSave->level;
            continue;
        }
        // Remembered first, because the document's record overwrites the whole of
        // previousPlayerData.
        const int weapon = previousPlayerData.selectedWeapon;
        if (std::optional<UnitSave> initial = levels.AllLevels[i].GetSave()) previousPlayerData = initial->playerData;
        previousPlayerData.selectedWeapon = weapon;
        nextLevelIndex = i;
    }
}

void NextLevel_GameState::OnIdle(engine::Action callback) {
    Error(">>> START NEW GAME >>>");
    // Not LeaveLevel, which does nothing once the player is gone, as it is since OnStart.
    PlayerLifecycle::UnloadLevel();
    LevelManager& levels = *LevelManager::Instance();
    if (nextLevelIndex >= static_cast<int>(levels.AllLevels.size())) {
        // The last level was won through its exit: that is the end of the game.
        Error("Next level: {} is the campaign's last level; the game ends", levels.CurrentLevel.name);
        // Completes the switch into this state before the next switch begins.
        if (callback) callback();
        GameStatesManager::EnableState(GameStateId::End);
        return;
    }
    ComponentTools::Instance()->StartCor(
        levels.LoadLevel(levels.AllLevels[nextLevelIndex], [this, callback] { OnLoaded(callback); }));
}

void NextLevel_GameState::OnLoaded(const engine::Action& callback) {
    SaveManager& saves = *SaveManager::Instance();
    const Level& level = LevelManager::Instance()->CurrentLevel;
    if (fromCheckpoint) {
        Error("???????????????????????????? 1111");
        // Choose sets fromCheckpoint only after finding lastSave filled, so it can be dereferenced
        // here.
        saves.LoadFromJson(WriteUnitSave(*lastSave), false);
        CreatePlayer2(lastSave->playerData.position, lastSave->playerData.rotation);
    } else {
        const bool none = Settings::Setting_LastSave.Value() == "none";
        Error("???????????????????????????? {}", none || lastSave ? "2222" : "3333");
        std::optional<UnitSave> initial = level.GetSave();
        if (initial) saves.LoadFromJson(WriteUnitSave(*initial), false);
        // Play time restarts on this path; a checkpoint keeps the time it was saved with.
        previousPlayerData.gameplayTime = 0;
        CreatePlayer2(level.StartPlayerPosition,
                      initial ? PlayerLifecycle::StartFacing(*initial) : engine::Quat::Identity());
    }
    PlayerLifecycle::Hold();
    ComponentTools::Instance()->StartCor(WaitKostil(visits.Begin()));
    if (callback) callback();
}

void NextLevel_GameState::CreatePlayer2(engine::Vec3 startPosition, engine::Quat rotation) {
    // A player that already exists is left as it is, and the record stays unchanged.
    if (Game::Instance()->mainPlayer) return;
    previousPlayerData.position = startPosition;
    previousPlayerData.rotation = rotation;
    PlayerLifecycle::Create(previousPlayerData);
}

engine::Routine NextLevel_GameState::WaitKostil(int visit) {
    co_await engine::WaitForSeconds(1);
    // Not for a screen that another load has replaced meanwhile.
    if (visits.Still(this, visit)) loading.ShowContinueButton();
}
