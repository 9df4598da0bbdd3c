#pragma once
// The look of the world around the objects: ambient light, fog and the sky
// that "Skybox" cameras clear to. The active scene's settings set them when
// it loads (additive scenes leave them alone, so a level does not undo what
// the game set); code changes them at any time (the brightness setting sets
// the ambient light, a loaded level its tint).
//
// Scene settings:
//   "ambient": [r, g, b],
//   "fog": {"enabled": true, "mode": "Linear", "color": [r, g, b], "start": 10, "end": 60, "density": 0.02},
//   "sky": {"top": [r, g, b], "horizon": [r, g, b], "bottom": [r, g, b]}
// A "fog" entry turns fog on unless it says "enabled": false.

#include "platform/math/vec.h"
#include "platform/scene/type_registry.h"

#include <string>

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

template <>
struct EnumNames<FogMode> {
    static constexpr std::pair<FogMode, const char*> values[] = {{FogMode::Linear, "Linear"},
                                                                  {FogMode::Exponential, "Exponential"},
                                                                  {FogMode::ExponentialSquared, "ExponentialSquared"}};
};

struct FogSettings {
    bool enabled = false;
    FogMode mode = FogMode::Linear;
    Color color{0.5f, 0.5f, 0.5f, 1};
    float start = 0;    // linear: fog begins at this distance ...
    float end = 300;    // ... and hides everything beyond this one
    float density = 0.01f;  // exponential modes

    template <class T>
    static void Reflect(Fields<T>& f) {
        f("enabled", &T::enabled)("mode", &T::mode)("color", &T::color)("start", &T::start)("end", &T::end)(
            "density", &T::density);
    }
};

struct SkySettings {
    Color top{0.30f, 0.48f, 0.78f, 1};
    Color horizon{0.72f, 0.80f, 0.90f, 1};
    Color bottom{0.30f, 0.29f, 0.28f, 1};

    template <class T>
    static void Reflect(Fields<T>& f) {
        f("top", &T::top)("horizon", &T::horizon)("bottom", &T::bottom);
    }
};

struct RenderSettings {
    static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    // Multiplies the ambient light, so either changes without undoing the other.
    static inline Color ambientTint{1, 1, 1, 1};
    static inline FogSettings fog;
    static inline SkySettings sky;

    // What the scene is lit with.
    static Color Ambient() { return ambientLight * ambientTint; }
    // Back to the defaults above.
    static void Reset();
    // Reads "ambient", "fog" and "sky" from a scene's settings; what is
    // missing returns to its default. Errors are logged with `sceneName`.
    static void ApplySceneSettings(const Json& settings, const std::string& sceneName);
};

}  // namespace engine
