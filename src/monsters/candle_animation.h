#pragma once
// Makes a light flicker like a candle's flame: one tween step of its
// intensity after another, each `duration` seconds long, kept within half a
// unit of the intensity it started with, while the light jitters a few
// centimetres about its place. No game logic; levels and the exploding
// candle put it where a flame burns.

#include "platform/math/vec.h"
#include "platform/render/light.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/tween/tween.h"

class CandleAnimation : public engine::Component {
public:
    engine::Ref<engine::Light> LightPoint;
    float duration = 0.1f;  // seconds of one flicker step
    engine::Tween tweenIntensity;
    engine::Tween tweenPosition;
    float startIntensity = 0;
    engine::Vec3 startPosition;  // local to the light's parent, so a walking flame keeps its light

    static void Reflect(engine::Fields<CandleAnimation>& f) {
        f("LightPoint", &CandleAnimation::LightPoint)("duration", &CandleAnimation::duration);
    }

    // One flicker step; the next starts when it ends.
    void StartRandom();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool started_ = false;
};
