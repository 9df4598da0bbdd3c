#pragma once
// One frame as the renderer's backend receives it: what each camera sees,
// already culled and in drawing order, with the lights and the settings
// that colour it, and the UI on top. Built on the CPU by the RenderSystem;
// the GL backend draws it, tests read it.

#include "platform/math/mat4.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/post_effects.h"
#include "platform/render/render_settings.h"

#include <cstdint>
#include <vector>

namespace engine {

class Material;
class Mesh;
class UiBatch;

struct DrawItem {
    const Mesh* mesh;
    const Material* material;
    const Mat4* model;  // owned by the renderer component, valid for the frame
    uint32_t subMesh;
    float depth;        // along the camera's view direction
};

struct LightData {
    LightType type;
    Vec3 position;
    Vec3 direction;  // the way the light travels (directional)
    Color color;     // times intensity
    float range;
};

struct CameraPass {
    const Camera* camera;
    Mat4 view, projection;
    Vec3 position;
    CameraClearFlags clearFlags;
    Color backgroundColor;
    // Into RenderFrame::items: opaque items first (grouped by material and
    // mesh), then transparent ones (back to front).
    size_t firstItem = 0, opaqueCount = 0, transparentCount = 0;
    size_t firstLight = 0, lightCount = 0;
    GlitchEffect glitch;
    ColorCorrectionEffect colorCorrection;

    bool HasPostEffects() const { return glitch.Active() || colorCorrection.Active(); }
};

struct RenderFrame {
    static constexpr size_t kMaxLights = 8;  // per camera, directional lights first

    int screenWidth = 1, screenHeight = 1;  // the final image, UI included
    int sceneWidth = 1, sceneHeight = 1;    // the 3D image, at the render scale
    float time = 0;                         // unscaled time: effects move on in a paused game
    Color ambient;
    FogSettings fog;
    SkySettings sky;
    std::vector<CameraPass> passes;         // in depth order
    std::vector<DrawItem> items;
    std::vector<LightData> lights;
    const UiBatch* ui = nullptr;

    // Keeps the capacity: frames reuse their storage.
    void Clear() {
        passes.clear();
        items.clear();
        lights.clear();
        ui = nullptr;
    }
};

}  // namespace engine
