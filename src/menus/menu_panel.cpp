/*
 * Fades a panel in and plays its show and hide animations, where the title's animation alone
 * decides when hiding is over.
 */
#include "menus/menu_panel.h"

#include "menus/animation_tool.h"
#include "platform/log/log.h"
#include "platform/ui/canvas_group.h"

void MenuPanel::FadeIn() {
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject().AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    // A new fader replaces the one from the last showing, so each enable fades from zero.
    panelFader.emplace(group, kFadeSeconds, engine::Ease::InOutSine);
    panelFader->Show();
}

void MenuPanel::OnEnable() {
    FadeIn();
    PlayShowAnimations();
}

void MenuPanel::PlayShowAnimations() {
    for (AnimationTool* tool : {LogoAnim.get(), MenuAnim.get()}) {
        if (tool) tool->PlayAnimationGroup("Show");
    }
}

void MenuPanel::PlayHideAnimations(engine::Action onComplete) {
    // Without a title tool the button column's hide is skipped too.
    if (!LogoAnim) {
        engine::log::Error("> {}: no title animation to hide; going on at once", gameObject().name());
        if (onComplete) onComplete();
        return;
    }
    LogoAnim->PlayAnimationGroup("Hide")->SubscribeToAction("CompleteHide", std::move(onComplete));
    if (MenuAnim) MenuAnim->PlayAnimationGroup("Hide");
}
