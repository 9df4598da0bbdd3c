#pragma once
// The studio's card: faded in over the main canvas, held, faded out, then
// the title menu.

#include "core/game_state.h"
#include "core/resource_container.h"
#include "platform/scene/routine.h"

namespace engine {
class CanvasGroup;
}

class Intro_GameState : public GameState {
public:
    Intro_GameState();

    void OnStart(engine::Action callback) override;
    void OnExit(engine::Action callback) override;

    static constexpr float kFadeTime = 2;

private:
    engine::Routine ShowCard();
    engine::Routine EnableLoadingText();

    ResourceContainer<engine::GameObject> introImage{"Prefabs/Ui/Intro/IntroCompanyName"};
    float showTime = 3;
};
