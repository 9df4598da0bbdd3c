#pragma once
// The menu panel family: a panel fades in whenever it is enabled and plays
// the "Show" groups of its title tool (LogoAnim) and its button column
// (MenuAnim); hiding plays their "Hide" groups and goes on when the title's
// fires "CompleteHide". Panels with a Back button keep it and its press
// animation here; the menu states bind it.

#include "menus/animation_tool.h"
#include "menus/fader.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/button.h"

#include <optional>

class MenuPanel : public engine::Component {
public:
    engine::Ref<AnimationTool> LogoAnim;
    engine::Ref<AnimationTool> MenuAnim;
    engine::Ref<engine::Button> BackButton;
    engine::Ref<AnimationTool> BackButtonAnim;
    std::optional<Fader> panelFader;

    template <class T>
    static void Reflect(engine::Fields<T>& f) {
        f("LogoAnim", &MenuPanel::LogoAnim)("MenuAnim", &MenuPanel::MenuAnim);
        f("BackButton", &MenuPanel::BackButton)("BackButtonAnim", &MenuPanel::BackButtonAnim);
    }

    static constexpr float kFadeSeconds = 0.6f;

    void PlayShowAnimations();
    // Runs `onComplete` when the title's hide ends; at once when the panel has no title tool.
    void PlayHideAnimations(engine::Action onComplete);

protected:
    void OnEnable() override;
    // The fade in alone, for the panels without show animations.
    void FadeIn();
};
