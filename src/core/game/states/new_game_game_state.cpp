/*
 * Starts a campaign level from the level's own document. OnStart shows the loading screen; OnIdle
 * starts Load, which leaves the old level, loads the new one and, in the onLoaded callback, places
 * the units and creates the player. Chosen runs in both phases, and a missing level is acted on in
 * Load, through Abandon.
 */
#include "core/game/states/new_game_game_state.h"

#include "core/component_tools.h"
#include "core/di.h"
#include "core/game/states/player_lifecycle.h"
#include "core/levels/level_manager.h"
#include "persistence/save_manager.h"
#include "persistence/settings.h"
#include "platform/log/log.h"

using engine::log::Error;

NewGame_GameState::NewGame_GameState() { DI::Add(this); }

const Level* NewGame_GameState::Chosen() const {
    LevelManager* levels = LevelManager::Instance().get();
    if (!levels) {
        Error("New game: the scene has no level manager");
        return nullptr;
    }
    // Any negative index falls back to FirstLevel, which then passes the same range check as an
    // explicit one.
    const int index = levelIndex >= 0 ? levelIndex : levels->FirstLevel;
    if (index < 0 || index >= static_cast<int>(levels->AllLevels.size())) {
        Error("New game: no level {} in the campaign ({} levels)", index, levels->AllLevels.size());
        return nullptr;
    }
    return &levels->AllLevels[index];
}

void NewGame_GameState::OnStart(engine::Action callback) {
    if (const Level* level = Chosen()) loading.Show(*level);
    if (callback) callback();
}

void NewGame_GameState::OnIdle(engine::Action callback) { ComponentTools::Instance()->StartCor(Load(std::move(callback))); }

engine::Routine NewGame_GameState::Load(engine::Action onComplete) {
    Error(">>> START NEW GAME >>>");
    const Level* chosen = Chosen();
    if (!chosen) {
        loading.Abandon(onComplete);
        co_return;
    }
    // Chosen points into the level manager's list; the copy keeps the load and its callback
    // independent of that list.
    const Level level = *chosen;
    PlayerLifecycle::LeaveLevel();
    auto onLoaded = [this, level, onComplete] {
        std::optional<UnitSave> initial = level.GetSave();
        // Abandon calls onComplete itself, so the callback has to end here or it would run twice.
        if (!initial) return loading.Abandon(onComplete);  // the level logged why
        SaveManager::Instance()->LoadFromJson(WriteUnitSave(*initial), false);
        CreatePlayer(level, Settings::Setting_Difficulty.Value());
        const engine::Vec3 at = level.StartPlayerPosition;
        Error(">>> PLAYER POS >>> ({}, {}, {})", at.x, at.y, at.z);
        // Hold does nothing without a player, so it follows CreatePlayer.
        PlayerLifecycle::Hold();
        if (onComplete) onComplete();
        loading.ShowContinueButton();
    };
    co_await ComponentTools::Instance()->StartCor(LevelManager::Instance()->LoadLevel(level, onLoaded));
}

void NewGame_GameState::CreatePlayer(const Level& level, int difficulty) {
    std::optional<UnitSave> initial = level.GetSave();
    if (!initial) return;
    // The document supplies the record, such as health and weapons; the start position, the
    // difficulty and the facing are then replaced.
    PlayerData record = initial->playerData;
    record.position = level.StartPlayerPosition;
    record.difficulty = difficulty;
    record.rotation = PlayerLifecycle::StartFacing(*initial);
    PlayerLifecycle::Create(record);
}
