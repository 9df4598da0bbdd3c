/*
 * Drives the alpha of one canvas group through a single tween, with Show and Hide as the two
 * directions of FadeTo. A new fade replaces the running one and starts from whatever alpha the
 * group has by then.
 */
#include "menus/fader.h"

#include "platform/ui/canvas_group.h"

Fader::Fader(engine::CanvasGroup* group, float duration, engine::Ease ease)
    : canvasGroup(group), fadeDuration(duration), easeType(ease) {}

void Fader::Show(engine::Action callback) { FadeTo(1, true, std::move(callback)); }

void Fader::Hide(engine::Action callback) { FadeTo(0, false, std::move(callback)); }

void Fader::Kill() { tween.Kill(); }

void Fader::FadeTo(float alpha, bool on, engine::Action callback) {
    Kill();
    // Without a group no tween starts and the callback is not called either.
    if (!canvasGroup) return;
    engine::Ref<engine::CanvasGroup> group = canvasGroup;
    tween = engine::Tweens::Float(
                group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha,
                fadeDuration)
                .SetEase(easeType)
                .OnComplete([group, on, callback = std::move(callback)] {
                    // Both flags change only when the fade has ended, and before the callback,
                    // which therefore finds the group in its final state.
                    group->SetInteractable(on);
                    group->SetBlocksRaycasts(on);
                    if (callback) callback();
                });
}
