#pragma once
// The screen flash of a pickup: the scene's overlay group fades in and out
// once. A flash during a running one restarts from the opacity on screen.

#include "core/component_singleton.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"

class PickupGlow : public ComponentSingleton<PickupGlow> {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float durationIn = 0.1f;
    float durationOut = 0.3f;
    engine::Tween fadeInTweener, fadeOutTweener;

    static void Reflect(engine::Fields<PickupGlow>& f) {
        f("canvasGroup", &PickupGlow::canvasGroup)("durationIn", &PickupGlow::durationIn);
        f("durationOut", &PickupGlow::durationOut);
    }

    void EnableGlow();
};
