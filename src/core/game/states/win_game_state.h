#pragma once
// The level is won: the player frozen, the level's statistics on the win
// screen, and after a wait a tap on to the next level (or, after the
// campaign's last level, to the end of the game).

#include "core/game/states/state_visit.h"
#include "core/game_state.h"
#include "core/resource_container.h"
#include "platform/scene/routine.h"

class WinPanel;

class Win_GameState : public GameState {
public:
    Win_GameState();

    void OnStart(engine::Action callback) override;
    void OnExit(engine::Action callback) override;

    // The screen, once shown.
    ::WinPanel* Panel();

private:
    void FillStatistics(::WinPanel& panel);
    engine::Routine ShowClickToStart(int visit);

    ResourceContainer<engine::GameObject> WinPanel{"Prefabs/Ui/WinPanel"};
    float wait = 4;
    StateVisits visits;
};
