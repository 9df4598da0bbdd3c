#pragma once
// The screens the game states show between levels and at the end, as
// their templates carry them.
//
// WinPanel: the level's statistics after its exit: its name, monsters killed and
// secrets found of the level's totals, and the play time. The win state
// fills the labels and, after a wait, shows the tap-to-continue button and
// sets what it does.

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/type_registry.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

class WinPanel : public engine::Component {
public:
    engine::Ref<engine::Text> LevelName;
    engine::Ref<engine::Text> MonstersCount;
    engine::Ref<engine::Text> SecretsCount;
    engine::Ref<engine::Text> TimeCount;
    engine::Ref<engine::GameObject> ClickToSkip;
    engine::Ref<engine::Button> ClickToSkipButton;
    // Run by the button; cleared each time the panel is shown.
    engine::Action ContinueAction;

    static void Reflect(engine::Fields<WinPanel>& f);

protected:
    void OnEnable() override;

private:
    void Continue();
};

// The end of the game: its skip button comes up after the outro has run a while.
class EndGamePanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> ClickToSkip;
    engine::Ref<engine::Button> CLickToSkipButton;

    static void Reflect(engine::Fields<EndGamePanel>& f);
};

// The studio card: the group its state fades.
class IntroPanel : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> introCanvasGroup;

    static void Reflect(engine::Fields<IntroPanel>& f);
};
