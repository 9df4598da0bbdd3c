#pragma once
// The studio's card over the main canvas: faded in, held, faded out, then
// the loading caption for a moment and the title.

#include "core/game/states/state_visit.h"
#include "core/game_state.h"
#include "core/resource_container.h"
#include "menus/fader.h"
#include "platform/scene/routine.h"

#include <optional>

class Intro_GameState : public GameState {
public:
    Intro_GameState();

    void OnStart(engine::Action callback) override;
    void OnExit(engine::Action callback) override;

    static constexpr float kFadeTime = 2;

private:
    engine::Routine DisableIntroPanel(int visit);
    engine::Routine EnableLoadingText(int visit);

    ResourceContainer<engine::GameObject> introImage{"Prefabs/Ui/Intro/IntroCompanyName"};
    float showTime = 3;
    std::optional<Fader> introFader;
    StateVisits visits;
};
