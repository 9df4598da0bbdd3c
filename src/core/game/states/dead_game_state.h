#pragma once
// The player died: the death screen over the frozen player, the level
// unloaded after a moment, and after a few more seconds, without input, the
// level again (at its checkpoint or from its start, by the next-level state).

#include "core/game/states/state_visit.h"
#include "core/game_state.h"
#include "core/resource_container.h"
#include "platform/scene/routine.h"

class Dead_GameState : public GameState {
public:
    Dead_GameState();

    void OnIdle(engine::Action callback) override;
    void OnExit(engine::Action callback) override;

    static constexpr float kUnloadAfter = 2;

private:
    engine::Routine Wait(int visit);

    ResourceContainer<engine::GameObject> DeathPanel{"Prefabs/Ui/DeathPanel"};
    float waitTime = 4;  // from the unload to the reload
    StateVisits visits;
};
