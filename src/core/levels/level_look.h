#pragma once
// A level's own look: its fog, its sky and the tint of its ambient light,
// put on while the level's scene is loaded and taken off with it. A level
// scene is added on top of the main scene, whose settings set the look, so
// the level brings this component to change it. It tints the ambient light
// that the player's brightness setting sets, so the setting still rules, even
// when it changes while the level is loaded.

#include "platform/render/render_settings.h"
#include "platform/scene/component.h"

class LevelLook final : public engine::Component {
public:
    engine::Color ambientTint{1, 1, 1, 1};
    engine::FogSettings fog;
    engine::SkySettings sky;

    static void Reflect(engine::Fields<LevelLook>& f) {
        f("ambientTint", &LevelLook::ambientTint)("fog", &LevelLook::fog)("sky", &LevelLook::sky);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // What was there before, put back when the level goes.
    engine::Color previousTint_;
    engine::FogSettings previousFog_;
    engine::SkySettings previousSky_;
};
