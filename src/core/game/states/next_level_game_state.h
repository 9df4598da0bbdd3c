#pragma once
// The next level after a win, or the same level again after a death (the
// death flag Setting_Death tells them apart). After a win the player keeps
// health, armor, weapons, ammunition and difficulty and starts the next
// level fresh at its start with play time 0. After a death the player
// resumes at the level's checkpoint as saved (the last save, when it was
// made in this level); without one the level restarts from its own document
// with the weapon that was in hand.

#include "core/game/states/loading_screen.h"
#include "core/game/states/state_visit.h"
#include "core/game_state.h"
#include "persistence/player_data.h"
#include "persistence/unit_save.h"
#include "platform/scene/routine.h"

#include <optional>

class NextLevel_GameState : public GameState {
public:
    NextLevel_GameState();

    void OnStart(engine::Action callback) override;
    void OnIdle(engine::Action callback) override;

    const LoadingScreen& Loading() const { return loading; }
    int NextLevelIndex() const { return nextLevelIndex; }

private:
    // Picks the level and the record the player is carried in with.
    void Choose();
    void OnLoaded(const engine::Action& callback);
    void CreatePlayer2(engine::Vec3 startPosition, engine::Quat rotation);
    engine::Routine WaitKostil(int visit);

    int nextLevelIndex = 0;
    PlayerData previousPlayerData;
    LoadingScreen loading;
    // The last save read at the latest death; kept across visits.
    std::optional<UnitSave> lastSave;
    // This load resumes at lastSave.
    bool fromCheckpoint = false;
    StateVisits visits;
};
