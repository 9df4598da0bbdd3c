/*
 * Resets the shared render settings and fills them from a scene's JSON, with a LoadContext
 * tracking the path for error messages. Settings that are not an object leave the defaults.
 */
#include "platform/render/render_settings.h"

namespace engine {

void RenderSettings::Reset() {
    ambientLight = Color{0.2f, 0.2f, 0.2f, 1};
    ambientTint = Color{1, 1, 1, 1};
    fog = {};
    sky = {};
}

void RenderSettings::ApplySceneSettings(const Json& settings, const std::string& sceneName) {
    Reset();
    if (!settings.is_object()) return;
    LoadContext ctx("scene " + sceneName, nullptr);
    auto scope = ctx.Enter("settings");
    if (auto it = settings.find("ambient"); it != settings.end()) {
        auto s = ctx.Enter("ambient");
        FieldCodec<Color>::Read(ambientLight, *it, ctx);
    }
    if (auto it = settings.find("fog"); it != settings.end()) {
        auto s = ctx.Enter("fog");
        // Set before the read, so an explicit "enabled": false in the entry still wins.
        fog.enabled = true;
        FieldCodec<FogSettings>::Read(fog, *it, ctx);
    }
    if (auto it = settings.find("sky"); it != settings.end()) {
        auto s = ctx.Enter("sky");
        FieldCodec<SkySettings>::Read(sky, *it, ctx);
    }
}

}  // namespace engine
