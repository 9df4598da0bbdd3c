/*
 * Holds one start request per world and carries it out later. RequestNewGame and RequestLoad
 * overwrite the stored request, and Run takes it out and goes one of three ways: the new-game
 * state, the load state for a given slot, or a direct load of the last save. The two state routes
 * wait for the loading screen and press its button, while the last one releases the player itself.
 */
#include "core/game/direct_start.h"

#include "core/component_tools.h"
#include "core/game/game.h"
#include "core/game/states/player_lifecycle.h"
#include "core/levels/level_manager.h"
#include "persistence/save_manager.h"
#include "persistence/settings.h"
#include "platform/log/log.h"

using engine::log::Error;

DirectStart::Request& DirectStart::Current() { return engine::World::Current().Local<Request>(); }

void DirectStart::RequestNewGame(int levelIndex, int difficulty) {
    Current() = {.kind = Kind::NewGame, .level = levelIndex, .difficulty = difficulty, .slot = std::nullopt};
}

void DirectStart::RequestLoad(std::optional<int> slot) { Current() = {.kind = Kind::Load, .level = 0, .difficulty = 0, .slot = slot}; }

bool DirectStart::Pending() { return Current().kind != Kind::None; }

void DirectStart::Clear() { Current() = {}; }

namespace {

void ShowTitle() {
    // Not over a title already shown (its Continue found nothing).
    Game& game = *Game::Instance();
    if (GameStatesManager::CurrentState() != game.MainMenu_GameState.get())
        GameStatesManager::EnableState(game.Intro_GameState.get());
}

// Straight on into play, as if continue was pressed the moment it came up;
// a load that failed has gone back to the title.
engine::Routine ContinueWhenReady(const LoadingScreen& loading) {
    // The wait also ends on the main menu; without that test a failed load would leave the routine
    // waiting for a button that does not come. The screen is held by reference, so it must outlive
    // this routine.
    co_await engine::WaitUntil([&loading] {
        return loading.ReadyToContinue() ||
               GameStatesManager::CurrentState() == GameStatesManager::State(GameStateId::MainMenu);
    });
    if (loading.ReadyToContinue()) loading.placeHolder->ContinueAction();
}

}  // namespace

engine::Routine DirectStart::Run() {
    // Taking the request out leaves Kind::None behind, so Pending turns false and the same start
    // is not repeated. When none was stored, the slot is empty and Run falls through to the last
    // save, which is what the title's Continue relies on.
    const Request request = std::exchange(Current(), {});
    LevelManager* levels = LevelManager::Instance().get();
    SaveManager* saves = SaveManager::Instance().get();
    if (!levels || !saves) {
        ShowTitle();
        co_return;
    }
    if (request.kind == Kind::NewGame) {
        // As the new-game menu chooses: the first level and the difficulty.
        levels->FirstLevel = request.level;
        Settings::Setting_Difficulty.SetValue(request.difficulty);
        NewGame_GameState* newGame = Game::Instance()->NewGame_GameState.get();
        GameStatesManager::EnableState(newGame);
        co_await ComponentTools::Instance()->StartCor(ContinueWhenReady(newGame->Loading()));
        co_return;
    }
    // The test is whether a slot was given, not its number, so slot 0 is loaded like the others.
    if (request.slot) {
        Settings::Setting_LoadedSlot.SetValue(*request.slot);
        LoadGame_GameState* load = Game::Instance()->LoadGame_GameState.get();
        GameStatesManager::EnableState(load);
        co_await ComponentTools::Instance()->StartCor(ContinueWhenReady(load->Loading()));
        co_return;
    }
    std::optional<UnitSave> save = SaveManager::GetLastSave();
    if (!save) {
        Error("> the last save holds no game to load");
        ShowTitle();
        co_return;
    }
    // Checked before the current level is left. With 5 levels, indices 0 to 4 pass, while -1 and 5
    // go to the title.
    if (save->level < 0 || save->level >= static_cast<int>(levels->AllLevels.size())) {
        Error("> no level {} in the campaign ({} levels)", save->level, levels->AllLevels.size());
        ShowTitle();
        co_return;
    }
    PlayerLifecycle::LeaveLevel();
    // The routine waits for the level to finish loading before the save is applied; the player
    // comes last, made from the save's own data.
    co_await ComponentTools::Instance()->StartCor(levels->LoadLevel(levels->AllLevels[save->level], nullptr));
    saves->LoadFromJson(WriteUnitSave(*save), false);
    PlayerLifecycle::Create(save->playerData);
    PlayerLifecycle::Release();
}
