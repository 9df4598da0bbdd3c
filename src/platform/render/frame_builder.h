#pragma once
// Culls and orders what each camera sees into a RenderFrame: layers the
// camera does not draw, objects beyond their layer's cull distance and
// objects outside the view are dropped; opaque draws are grouped by
// material and mesh (so the backend can instance them), transparent ones
// go back to front. Each camera gets the directional lights and the point
// lights nearest to it.

#include "platform/render/render_frame.h"

#include <span>
#include <utility>
#include <vector>

namespace engine {

class Camera;
class Light;
class Mesh;
class MeshRenderer;

// A renderer as culling reads it, packed with the others so that what lies
// out of view costs a few bytes a frame. The render system refreshes it
// when the renderer's transform, layer or mesh change.
struct PlacedRenderer {
    Vec3 center{};
    float radius = 0;
    int layer = 0;
    const Mesh* mesh = nullptr;  // null when there is nothing to draw
    MeshRenderer* renderer = nullptr;

    void Refresh();
};

class FrameBuilder {
public:
    // `cameras` in drawing order. Fills the frame's passes, items and lights.
    // Renderers whose mesh went behind their back are refreshed.
    void Build(RenderFrame& frame, std::span<Camera* const> cameras, std::span<PlacedRenderer> renderers,
               std::span<Light* const> lights);

private:
    void CollectItems(const Camera& camera, const Mat4& view, std::span<PlacedRenderer> renderers);
    void CollectLights(RenderFrame& frame, Vec3 cameraPosition, std::span<Light* const> lights);

    // Scratch, kept between frames.
    std::vector<DrawItem> opaque_, transparent_;
    std::vector<std::pair<float, LightData>> pointLights_;
};

}  // namespace engine
