#pragma once
// Fades a UI group in or out with one tween. Faded in, the group takes
// pointers and its controls work; faded out, pointers pass through it, so a
// panel on its way out is never clicked by accident.
//
// Uses the engine's UI groups and tweens only.

#include "platform/scene/event.h"
#include "platform/tween/tween.h"

namespace engine {
class CanvasGroup;
}

class Fader {
public:
    Fader(engine::CanvasGroup* canvasGroup, float fadeDuration, engine::Ease easeType);

    void Show(engine::Action callback = nullptr);
    void Hide(engine::Action callback = nullptr);
    void Kill();

    engine::Ref<engine::CanvasGroup> canvasGroup;
    float fadeDuration;
    engine::Tween tween;
    engine::Ease easeType;

private:
    void FadeTo(float alpha, bool on, engine::Action callback);
};
