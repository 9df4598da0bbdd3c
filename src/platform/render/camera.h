#pragma once
// A view into the world. Every enabled camera draws, in order of depth
// (lower first), into the same image: the menu camera, then the player's,
// then the weapon camera that clears only depth.
//
// Coordinates: viewport points run from (0, 0) at the bottom left to (1, 1)
// at the top right; screen points are pixels from the top-left corner, as
// input and UI use them. In both, z is the distance in front of the camera
// along its view direction. Rays start on the near plane and run through
// the point, normalised, in world space: pass them straight to
// Physics::Raycast.

#include "platform/math/mat4.h"
#include "platform/math/ray.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::pair<CameraClearFlags, const char*> values[] = {
        {CameraClearFlags::Skybox, "Skybox"},   {CameraClearFlags::SolidColor, "SolidColor"},
        {CameraClearFlags::Depth, "Depth"},     {CameraClearFlags::Depth, "DepthOnly"},
        {CameraClearFlags::Nothing, "Nothing"},
    };
};

class Camera final : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    uint32_t cullingMask = 0xFFFFFFFFu;  // layers drawn (content: a number, -1 for all)
    // Per layer: objects whose nearest part is further than this along the
    // view direction are not drawn; 0 (or no entry) means the far plane.
    std::vector<float> layerCullDistances;

    // The first enabled camera on an active object tagged "MainCamera".
    static Camera* main();

    float aspect() const;
    float CullDistance(int layer) const;
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
    Ray ViewportPointToRay(Vec3 viewport) const;
    Ray ScreenPointToRay(Vec3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }
    static Vec3 ViewportToScreenPoint(Vec3 viewport);
    static Vec3 ScreenToViewportPoint(Vec3 screen);

    static void Reflect(Fields<Camera>& f) {
        f("fieldOfView", &Camera::fieldOfView)("nearClipPlane", &Camera::nearClipPlane)(
            "farClipPlane", &Camera::farClipPlane)("depth", &Camera::depth)("clearFlags", &Camera::clearFlags)(
            "backgroundColor", &Camera::backgroundColor)("cullingMask", &Camera::cullingMask)(
            "layerCullDistances", &Camera::layerCullDistances);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    bool tracked_ = false;
    // The point on the near plane under a viewport point, in camera space.
    Vec3 NearPlanePoint(Vec3 viewport) const;
};

}  // namespace engine
