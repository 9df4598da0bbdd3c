/*
 * Restarts the shrink from the authored scale on each enable, first killing a tween left from the
 * last showing.
 */
#include "weapons/effect_shrink.h"

void EffectShrink::OnEnable() {
    shrink_.Kill();
    ShowParts(true);
    transform().SetLocalScale(authoredScale_);
    shrink_ = engine::Tweens::Scale(transform(), engine::Vec3::Zero(), duration);
    // The Ref is tested because the component may be gone when the tween ends.
    shrink_.SetDelay(delay).SetEase(engine::Ease::InQuad).OnComplete([self = engine::Ref<EffectShrink>(this)] {
        if (self) self->ShowParts(false);
    });
}

void EffectShrink::ShowParts(bool show) {
    for (engine::Transform* part : transform().children()) part->gameObject().SetActive(show);
}
