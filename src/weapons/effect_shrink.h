#pragma once
// A pooled effect that fades by shrinking: every time it is shown it starts
// at its authored size and, after `delay` seconds, shrinks to nothing over
// `duration` seconds; then its parts are switched off (lights go dark, and
// nothing is ticked) while it waits to go back to its pool.

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/tween/tween.h"

class EffectShrink : public engine::Component {
public:
    float delay = 0;
    float duration = 0.3f;

    static void Reflect(engine::Fields<EffectShrink>& f) {
        f("delay", &EffectShrink::delay)("duration", &EffectShrink::duration);
    }

protected:
    void Awake() override { authoredScale_ = transform().localScale(); }
    void OnEnable() override;
    void OnDisable() override { shrink_.Kill(); }

private:
    void ShowParts(bool show);

    engine::Vec3 authoredScale_{1, 1, 1};
    engine::Tween shrink_;
};
