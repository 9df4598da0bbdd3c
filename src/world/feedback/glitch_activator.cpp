/*
 * Plays a timed burst on the cameras' effects and switches their colour correction. EnableGlitch
 * collects the effects and sets the starting strengths, then Update lowers them until delay is
 * used up and turns the glitch off. The colour correction has no timer and stays as last set.
 */
#include "world/feedback/glitch_activator.h"

#include "platform/render/post_effects.h"
#include "platform/scene/world.h"

namespace {

std::vector<engine::Ref<engine::PostEffects>> CameraEffects() {
    std::vector<engine::Ref<engine::PostEffects>> out;
    for (engine::PostEffects* e : engine::World::Current().FindObjectsOfType<engine::PostEffects>()) out.emplace_back(e);
    return out;
}

}  // namespace

void GlitchActivator::EnableGlitch() {
    effects_ = CameraEffects();
    for (auto& e : effects_) {
        if (!e) continue;
        e->glitch = {true, kScanLineJitter, kColorDrift, kIntensity};
    }
    // Update takes fadeSpeed per second from this, so a fadeSpeed of 10 uses it up in 0.1 s.
    delay = 1;
    isEnabled = true;
}

void GlitchActivator::Update() {
    if (!isEnabled) return;
    const float step = fadeSpeed * engine::Time::deltaTime();
    if (delay > 0) {
        for (auto& e : effects_) {
            if (!e) continue;
            e->glitch.scanLineJitter -= step;
            e->glitch.colorDrift -= step;
            e->glitch.intensity -= step;
        }
        delay -= step;
        return;
    }
    for (auto& e : effects_) {
        if (e) e->glitch.enabled = false;
    }
    isEnabled = false;
}

void GlitchActivator::SetColorCorrection(bool on) {
    // Looks the effects up anew and leaves effects_ to the burst that may be running.
    for (auto& e : CameraEffects()) e->colorCorrection.enabled = on;
}
