#pragma once
// Loading a save slot (Setting_LoadedSlot, set by the load menu): the
// previous player, level and units go, the slot's level loads behind its
// loading screen, the slot's units are placed and the player is made as
// saved, frozen until the continue button. A slot that holds no readable
// game, or names a level the campaign lacks, is logged and the title comes
// back.

#include "core/game/states/loading_screen.h"
#include "core/game_state.h"
#include "platform/scene/routine.h"

#include <optional>

struct Level;
struct PlayerData;
struct UnitSave;

class LoadGame_GameState : public GameState {
public:
    LoadGame_GameState();

    void OnStart(engine::Action callback) override;
    void OnIdle(engine::Action callback) override;
    void OnExit(engine::Action callback) override;

    const LoadingScreen& Loading() const { return loading; }

private:
    engine::Routine LoadGame(engine::Action onComplete);
    // The loaded slot's document and its level, or nothing (logged).
    static std::optional<std::pair<UnitSave, Level>> SlotToLoad();
    void CreatePlayer(const PlayerData& plData);

    LoadingScreen loading;
};
