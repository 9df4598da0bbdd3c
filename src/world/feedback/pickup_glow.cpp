/*
 * Chains a fade to full opacity and one back to zero, killing both earlier tweens first so that no
 * leftover fade fights the new one.
 */
#include "world/feedback/pickup_glow.h"

#include "world/feedback/group_fade.h"

void PickupGlow::EnableGlow() {
    fadeInTweener.Kill();
    fadeOutTweener.Kill();
    if (!canvasGroup) return;
    engine::Ref<PickupGlow> self(this);
    fadeInTweener = FadeGroup(*canvasGroup, 1, durationIn).OnComplete([self] {
        if (self && self->canvasGroup) self->fadeOutTweener = FadeGroup(*self->canvasGroup, 0, self->durationOut);
    });
}
