/*
 * Resumes a saved game. OnStart shows the loading screen for the slot's level; OnIdle starts
 * LoadGame, which clears the old game away, loads the level and, once it is in, restores the slot
 * and creates the player. The phase's callback is held back until then. Both phases read the slot
 * through SlotToLoad, and a failure is acted on in LoadGame.
 */
#include "core/game/states/load_game_game_state.h"

#include "core/component_tools.h"
#include "core/di.h"
#include "core/game/game.h"
#include "core/game/states/player_lifecycle.h"
#include "core/levels/level_manager.h"
#include "persistence/mono_unit.h"
#include "persistence/save_manager.h"
#include "persistence/settings.h"
#include "platform/log/log.h"

using engine::log::Error;

LoadGame_GameState::LoadGame_GameState() { DI::Add(this); }

std::optional<std::pair<UnitSave, Level>> LoadGame_GameState::SlotToLoad() {
    const int slot = Settings::Setting_LoadedSlot.Value();
    std::optional<UnitSave> document = SaveManager::GetSlotData(slot);
    if (!document) {
        Error("Load game: save slot {} holds no game to load", slot + 1);
        return std::nullopt;
    }
    LevelManager* levels = LevelManager::Instance().get();
    // Without a level manager the count is 0, so the range check refuses any index and levels is
    // not dereferenced below. With 5 levels, 0 to 4 pass.
    const int count = levels ? static_cast<int>(levels->AllLevels.size()) : 0;
    if (document->level < 0 || document->level >= count) {
        Error("Load game: save slot {} is in level {}, which the campaign ({} levels) does not have", slot + 1,
              document->level, count);
        return std::nullopt;
    }
    return std::pair{std::move(*document), levels->AllLevels[document->level]};
}

void LoadGame_GameState::OnStart(engine::Action callback) {
    if (auto slot = SlotToLoad()) loading.Show(slot->second);
    if (callback) callback();
}

void LoadGame_GameState::OnIdle(engine::Action callback) {
    ComponentTools::Instance()->StartCor(LoadGame(std::move(callback)));
}

engine::Routine LoadGame_GameState::LoadGame(engine::Action onComplete) {
    if (Game::Instance()->mainPlayer) {
        PlayerLifecycle::LeaveLevel();
        // Now, so that none of the old units meets the new ones.
        for (MonoUnit* u : engine::World::Current().FindObjectsOfType<MonoUnit>())
            engine::World::Current().DestroyImmediate(&u->gameObject());
    }
    Error(">>> START NEW GAME >>>");
    auto slot = SlotToLoad();
    if (!slot) {
        loading.Abandon(onComplete);
        co_return;
    }
    // Kept in a local, so that the callback restores the slot chosen now even if the setting
    // changes during the load.
    const int loadedSlot = Settings::Setting_LoadedSlot.Value();
    // Both names refer into slot, which lives in the coroutine's frame until the load is done.
    auto& [document, level] = *slot;
    Settings::Setting_Difficulty.SetValue(document.playerData.difficulty);
    auto onLoaded = [this, loadedSlot, player = document.playerData, onComplete] {
        SaveManager::Instance()->Load(loadedSlot);
        CreatePlayer(player);
        PlayerLifecycle::Hold();
        // The callback goes before the continue button: without a panel, ShowContinueButton
        // releases the player and switches state at once, and the switch into this state must be
        // complete by then.
        if (onComplete) onComplete();
        loading.ShowContinueButton();
    };
    co_await ComponentTools::Instance()->StartCor(LevelManager::Instance()->LoadLevel(level, onLoaded));
}

void LoadGame_GameState::CreatePlayer(const PlayerData& plData) { PlayerLifecycle::Create(plData); }

void LoadGame_GameState::OnExit(engine::Action callback) {
    loading.Destroy();
    if (callback) callback();
}
