/*
 * Runs a light's flicker as a chain of short tweens. Start() records the resting intensity and
 * place, StartRandom() launches one intensity and one position tween, and the end of the intensity
 * tween calls StartRandom() again. Disabling kills both tweens, which breaks the chain, and
 * enabling starts it anew.
 */
#include "monsters/candle_animation.h"

#include "platform/log/log.h"
#include "platform/math/random.h"

namespace {
constexpr float kIntensityBand = 0.5f;  // how far from its start the intensity may wander
constexpr float kIntensityStep = 0.3f;
constexpr float kJitter = 0.03f;  // on x and z
}  // namespace

void CandleAnimation::Start() {
    if (!LightPoint) {
        engine::log::Error("> {}: CandleAnimation has no light to flicker", gameObject().name());
        return;
    }
    startIntensity = LightPoint->intensity;
    startPosition = LightPoint->transform().localPosition();
    started_ = true;
    StartRandom();
}

// Flickering only while it can be seen: a candle put away keeps no tweens running.
void CandleAnimation::OnEnable() {
    // Before Start() has recorded the resting values there is nothing to flicker around, so an
    // earlier enable does nothing.
    if (started_) StartRandom();
}

void CandleAnimation::OnDisable() {
    tweenIntensity.Kill();
    tweenPosition.Kill();
}

void CandleAnimation::StartRandom() {
    if (!LightPoint) return;
    engine::Light& light = *LightPoint;
    const float i = light.intensity;
    float step;
    if (i < startIntensity - kIntensityBand) step = startIntensity;
    else if (i > startIntensity + kIntensityBand) step = startIntensity - i + kIntensityBand;
    else step = engine::Random::Range(-kIntensityStep, kIntensityStep);

    // Killing the old tween first keeps two chains from driving one light.
    tweenIntensity.Kill();
    tweenIntensity = engine::Tweens::Float(
        LightPoint, [&light] { return light.intensity; }, [&light](float v) { light.intensity = v; }, i + step, duration);
    tweenIntensity.OnComplete([self = engine::Ref<CandleAnimation>(this)] {
        if (self) self->StartRandom();
    });

    // Measured from the starting place, not the current one, so the offsets do not add up.
    const engine::Vec3 jitter{engine::Random::Range(-kJitter, kJitter), 0, engine::Random::Range(-kJitter, kJitter)};
    tweenPosition.Kill();
    tweenPosition = engine::Tweens::LocalMove(light.transform(), startPosition + jitter, duration);
}
