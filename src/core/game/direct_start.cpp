#include "core/game/direct_start.h"

#include "core/component_tools.h"
#include "core/game/game.h"
#include "core/levels/level_manager.h"
#include "persistence/save_manager.h"
#include "persistence/settings.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "player/player.h"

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

void ShowTitle() { GameStatesManager::EnableState(Game::Instance()->Intro_GameState.get()); }

// The player of a record, in control at once: there is no loading panel to continue from.
void StartPlayer(const PlayerData& record) {
    Game& game = *Game::Instance();
    game.mainPlayer = std::make_unique<Player>();
    game.mainPlayer->CreatePlayer(record);
    if (game.UiCamera) game.UiCamera->gameObject().SetActive(false);
    if (game.LoadingText) game.LoadingText->SetActive(false);
    game.mainPlayer->SetEnable(true);
}

engine::Quat FacingOf(const UnitSave& document) {
    const engine::Quat q = document.PlayerRotation;
    return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0 ? engine::Quat::Identity() : q;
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
    std::optional<UnitSave> save;
    int index = level_;
    if (kind == Kind::Load) {
        save = slot_ ? SaveManager::GetSlotData(*slot_) : SaveManager::GetLastSave();
        if (!save) {
            Error("> {} holds no game to load", slot_ ? "save slot " + std::to_string(*slot_ + 1) : "the last save");
            ShowTitle();
            co_return;
        }
        index = save->level;
    }
    if (index < 0 || index >= static_cast<int>(levels->AllLevels.size())) {
        Error("> no level {} in the campaign ({} levels)", index, levels->AllLevels.size());
        ShowTitle();
        co_return;
    }
    const Level level = levels->AllLevels[index];
    if (kind == Kind::NewGame) {
        save = level.GetSave();
        if (!save) {
            ShowTitle();
            co_return;
        }
        Settings::Setting_Difficulty.SetValue(difficulty_);
    }
    co_await ComponentTools::Instance()->StartCor(levels->LoadLevel(level, nullptr));
    saves->LoadFromJson(WriteUnitSave(*save), false);
    PlayerData record = save->playerData;
    if (kind == Kind::NewGame) {
        record.position = level.StartPlayerPosition;
        record.rotation = FacingOf(*save);
        record.difficulty = difficulty_;
    }
    StartPlayer(record);
}
