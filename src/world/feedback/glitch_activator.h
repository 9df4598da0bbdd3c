#pragma once
// The screen glitches: a short broken-signal burst when the player
// teleports, and the colour correction that marks invulnerability. They play
// on the image effects of the player's cameras (every PostEffects in the
// world), found when they start, since the cameras come and go with the body.

#include "core/component_singleton.h"

#include <vector>

namespace engine {
class PostEffects;
}

class GlitchActivator : public ComponentSingleton<GlitchActivator> {
public:
    static constexpr float kScanLineJitter = 0.279f;
    static constexpr float kColorDrift = 0.776f;
    static constexpr float kIntensity = 0.29f;

    float fadeSpeed = 10;
    bool isEnabled = false;
    float delay = 1;

    static void Reflect(engine::Fields<GlitchActivator>& f) { f("fadeSpeed", &GlitchActivator::fadeSpeed); }

    // At full strength, fading out over 1 / fadeSpeed seconds; a new one restarts it.
    void EnableGlitch();
    void EnableImmortalGlitch() { SetColorCorrection(true); }
    void DisableImmortalGlitch() { SetColorCorrection(false); }

protected:
    void Update() override;

private:
    void SetColorCorrection(bool on);
    std::vector<engine::Ref<engine::PostEffects>> effects_;
};
