#include "core/game/direct_start.h"

#include "core/component_tools.h"
#include "core/game/game.h"
#include "core/game/states/player_lifecycle.h"
#include "core/levels/level_manager.h"
#include "persistence/save_manager.h"
#include "persistence/settings.h"
#include "platform/log/log.h"

using engine::log::Error;

void DirectStart::RequestNewGame(int levelIndex, int difficulty) {
    kind_ = Kind::NewGame;
    level_ = levelIndex;
    difficulty_ = difficulty;
}

void DirectStart::RequestLoad(std::optional<int> slot) {
    kind_ = Kind::Load;
    slot_ = slot;
}

namespace {

void ShowTitle() {
    // Not over a title already shown (its Continue found nothing).
    Game& game = *Game::Instance();
    if (GameStatesManager::CurrentState() != game.MainMenu_GameState.get())
        GameStatesManager::EnableState(game.Intro_GameState.get());
}

}  // namespace

engine::Routine DirectStart::Run() {
    const Kind kind = std::exchange(kind_, Kind::None);
    LevelManager* levels = LevelManager::Instance().get();
    SaveManager* saves = SaveManager::Instance().get();
    if (!levels || !saves) {
        ShowTitle();
        co_return;
    }
    if (kind == Kind::NewGame) {
        // As the new-game menu chooses: the first level and the difficulty.
        levels->FirstLevel = level_;
        Settings::Setting_Difficulty.SetValue(difficulty_);
        GameStatesManager::EnableState(Game::Instance()->NewGame_GameState.get());
        co_return;
    }
    std::optional<UnitSave> save = slot_ ? SaveManager::GetSlotData(*slot_) : SaveManager::GetLastSave();
    if (!save) {
        Error("> {} holds no game to load", slot_ ? "save slot " + std::to_string(*slot_ + 1) : "the last save");
        ShowTitle();
        co_return;
    }
    if (save->level < 0 || save->level >= static_cast<int>(levels->AllLevels.size())) {
        Error("> no level {} in the campaign ({} levels)", save->level, levels->AllLevels.size());
        ShowTitle();
        co_return;
    }
    PlayerLifecycle::LeaveLevel();
    co_await ComponentTools::Instance()->StartCor(levels->LoadLevel(levels->AllLevels[save->level], nullptr));
    saves->LoadFromJson(WriteUnitSave(*save), false);
    PlayerLifecycle::Create(save->playerData);
    PlayerLifecycle::Release();
}
