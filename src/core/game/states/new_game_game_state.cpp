#include "core/game/states/new_game_game_state.h"

#include "core/component_tools.h"
#include "core/di.h"
#include "core/game/game.h"
#include "core/game/states/main_menu_game_state.h"
#include "core/game/states/player_lifecycle.h"
#include "core/levels/level_manager.h"
#include "persistence/save_manager.h"
#include "persistence/settings.h"
#include "platform/log/log.h"
#include "player/player.h"
#include "pools/pool_manager.h"

using engine::log::Error;

NewGame_GameState::NewGame_GameState() { DI::Add(this); }

const Level* NewGame_GameState::Chosen() const {
    LevelManager* levels = LevelManager::Instance().get();
    if (!levels) {
        Error("New game: the scene has no level manager");
        return nullptr;
    }
    const int index = levelIndex >= 0 ? levelIndex : levels->FirstLevel;
    if (index < 0 || index >= static_cast<int>(levels->AllLevels.size())) {
        Error("New game: no level {} in the campaign ({} levels)", index, levels->AllLevels.size());
        return nullptr;
    }
    return &levels->AllLevels[index];
}

void NewGame_GameState::OnStart(engine::Action callback) {
    if (const Level* level = Chosen()) ShowLoading(*level);
    if (callback) callback();
}

void NewGame_GameState::ShowLoading(const Level& level) {
    if (placeHolderGO) engine::World::Current().DestroyImmediate(placeHolderGO.get());
    Game& game = *Game::Instance();
    if (level.placeHolder) {
        PoolManager* pools = PoolManager::Instance().get();
        placeHolderGO = engine::Instantiate(*level.placeHolder, pools && pools->UiPoolParent
                                                                    ? &pools->UiPoolParent->transform()
                                                                    : nullptr);
    } else if (game.LoadingText) {
        game.LoadingText->SetActive(true);
    }
}

void NewGame_GameState::OnIdle(engine::Action callback) { ComponentTools::Instance()->StartCor(Load(std::move(callback))); }

engine::Routine NewGame_GameState::Load(engine::Action onComplete) {
    Error(">>> START NEW GAME >>>");
    const Level* chosen = Chosen();
    if (!chosen) {
        BackToTitle(onComplete);
        co_return;
    }
    const Level level = *chosen;
    LevelManager& levels = *LevelManager::Instance();
    PlayerLifecycle::LeaveLevel();
    auto onLoaded = [this, level, onComplete] {
        std::optional<UnitSave> initial = level.GetSave();
        if (!initial) return BackToTitle(onComplete);  // the level logged why
        SaveManager::Instance()->LoadFromJson(WriteUnitSave(*initial), false);
        CreatePlayer(level, Settings::Setting_Difficulty.Value());
        const engine::Vec3 at = level.StartPlayerPosition;
        Error(">>> PLAYER POS >>> ({}, {}, {})", at.x, at.y, at.z);
        PlayerLifecycle::Hold();
        if (onComplete) onComplete();
        Continue();
    };
    co_await ComponentTools::Instance()->StartCor(levels.LoadLevel(level, onLoaded));
}

void NewGame_GameState::BackToTitle(const engine::Action& onComplete) {
    // The switch into this state completes first, or the title, still the
    // current state, would not be shown again.
    if (onComplete) onComplete();
    if (Game::Instance()->LoadingText) Game::Instance()->LoadingText->SetActive(false);
    GameStatesManager::EnableState(DI::Resolve<MainMenu_GameState>());
}

void NewGame_GameState::CreatePlayer(const Level& level, int difficulty) {
    std::optional<UnitSave> initial = level.GetSave();
    if (!initial) return;
    PlayerData record = initial->playerData;
    record.position = level.StartPlayerPosition;
    record.difficulty = difficulty;
    const engine::Quat q = initial->PlayerRotation;
    // A document written before facings were saved holds a zero rotation.
    record.rotation = q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0 ? engine::Quat::Identity() : q;
    PlayerLifecycle::Create(record);
}

void NewGame_GameState::Continue() {
    if (placeHolderGO) placeHolderGO->SetActive(false);
    PlayerLifecycle::Release();
}
