/*
 * Tweens the opacity from its current value through accessors that test a reference, so a group
 * destroyed during the fade is not touched.
 */
#include "world/feedback/group_fade.h"

#include "platform/ui/canvas_group.h"

engine::Tween FadeGroup(engine::CanvasGroup& group, float alpha, float duration) {
    engine::Ref<engine::CanvasGroup> g(&group);
    return engine::Tweens::Float(
               g, [g] { return g ? g->alpha() : 0.0f; }, [g](float a) { if (g) g->SetAlpha(a); }, alpha, duration)
        .SetEase(engine::Ease::Linear);
}
