#pragma once
// The end of the game: the congratulation backdrop and screen with the
// outro, the level and the player gone, the game marked complete (every
// level is offered from then on), and after a long wait a skip button back
// to the title.

#include "core/game/panels/screen_panels.h"
#include "core/game/states/state_visit.h"
#include "core/game_state.h"
#include "core/resource_container.h"
#include "platform/scene/routine.h"

namespace engine {
class AudioSource;
}

class End_GameState : public GameState {
public:
    End_GameState();

    void OnStart(engine::Action callback) override;
    void OnIdle(engine::Action callback) override;
    void OnExit(engine::Action callback) override;

    EndGamePanel* Panel() { return EndPanel.Get().get(); }

private:
    engine::Routine Wait(int visit);
    void Skip();

    ResourceContainer<EndGamePanel> EndPanel{"Prefabs/Ui/EndGame"};
    float waitTime = 15;
    engine::Ref<engine::AudioSource> outroSound;
    StateVisits visits;
};
