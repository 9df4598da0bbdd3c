#include "core/levels/level_look.h"

using engine::RenderSettings;

void LevelLook::OnEnable() {
    previousAmbient_ = RenderSettings::ambientLight;
    previousFog_ = RenderSettings::fog;
    previousSky_ = RenderSettings::sky;
    const engine::Color a = RenderSettings::ambientLight;
    RenderSettings::ambientLight = {a.r * ambientTint.r, a.g * ambientTint.g, a.b * ambientTint.b, 1};
    RenderSettings::fog = fog;
    RenderSettings::fog.enabled = true;
    RenderSettings::sky = sky;
}

void LevelLook::OnDisable() {
    RenderSettings::ambientLight = previousAmbient_;
    RenderSettings::fog = previousFog_;
    RenderSettings::sky = previousSky_;
}
