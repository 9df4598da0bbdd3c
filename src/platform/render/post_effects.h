#pragma once
// Image effects on a camera, applied to everything drawn so far into the
// image once that camera has drawn (so a weapon camera's effect covers the
// world behind it too). Each part is switched on its own; the screen
// effects of teleporting and invulnerability drive them from code.
//
// Content: {"type": "PostEffects",
//           "glitch": {"enabled": true, "scanLineJitter": 0.3, "colorDrift": 0.8, "intensity": 0.3},
//           "colorCorrection": {"enabled": true, "saturation": 0.2, "contrast": 1.2, "tint": [1, 0.9, 0.8]}}

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace engine {

// A broken-signal look: rows shift sideways (scan-line jitter), the colour
// channels drift apart, and blocks of the image jump (intensity). All 0..1.
struct GlitchEffect {
    bool enabled = false;
    float scanLineJitter = 0;
    float colorDrift = 0;
    float intensity = 0;

    bool Active() const { return enabled && (scanLineJitter > 0 || colorDrift > 0 || intensity > 0); }
    template <class T>
    static void Reflect(Fields<T>& f) {
        f("enabled", &T::enabled)("scanLineJitter", &T::scanLineJitter)("colorDrift", &T::colorDrift)(
            "intensity", &T::intensity);
    }
};

// Saturation (0 grey, 1 unchanged), contrast about mid grey (1 unchanged),
// brightness (a multiplier) and a tint multiplied in.
struct ColorCorrectionEffect {
    bool enabled = false;
    float saturation = 1;
    float contrast = 1;
    float brightness = 1;
    Color tint = Color::White();

    bool Active() const { return enabled; }
    template <class T>
    static void Reflect(Fields<T>& f) {
        f("enabled", &T::enabled)("saturation", &T::saturation)("contrast", &T::contrast)(
            "brightness", &T::brightness)("tint", &T::tint);
    }
};

class PostEffects final : public Component {
public:
    GlitchEffect glitch;
    ColorCorrectionEffect colorCorrection;

    bool AnyActive() const { return isActiveAndEnabled() && (glitch.Active() || colorCorrection.Active()); }

    static void Reflect(Fields<PostEffects>& f) {
        f("glitch", &PostEffects::glitch)("colorCorrection", &PostEffects::colorCorrection);
    }
};

}  // namespace engine
