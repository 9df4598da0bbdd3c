/*
 * Swaps the global ambient tint, fog and sky on enable and restores them on disable; looks that
 * overlap must therefore go in the reverse order they came.
 */
#include "core/levels/level_look.h"

using engine::RenderSettings;

void LevelLook::OnEnable() {
    previousTint_ = RenderSettings::ambientTint;
    previousFog_ = RenderSettings::fog;
    previousSky_ = RenderSettings::sky;
    RenderSettings::ambientTint = {ambientTint.r, ambientTint.g, ambientTint.b, 1};
    RenderSettings::fog = fog;
    // Set after the copy, so the fog is on whatever its own flag says.
    RenderSettings::fog.enabled = true;
    RenderSettings::sky = sky;
}

void LevelLook::OnDisable() {
    RenderSettings::ambientTint = previousTint_;
    RenderSettings::fog = previousFog_;
    RenderSettings::sky = previousSky_;
}
