/*
 * Picks the main camera, registers cameras with the render system while they are enabled, and
 * converts points between world, viewport and screen. A world point goes through the view matrix
 * and the projection to the viewport, then through the screen size to pixels. The way back starts
 * from a point on the near plane, which is scaled out to the wanted depth or turned into a ray.
 */
#include "platform/render/camera.h"

#include "platform/render/render_system.h"
#include "platform/render/screen.h"

#include <cmath>

namespace engine {

Camera* Camera::main() {
    // The renderer knows the live cameras; asking it keeps per-frame callers
    // (aiming, auto-fire) off a walk over every object.
    if (World::HasCurrent()) {
        if (const auto* rs = World::Current().GetSystem<RenderSystem>()) {
            for (Camera* c : rs->cameras()) {
                if (c->gameObject().CompareTag("MainCamera")) return c;
            }
            // No fallback from here: with a render system present its list decides, even when it
            // holds no tagged camera.
            return nullptr;
        }
    }
    for (GameObject* go : GameObject::FindGameObjectsWithTag("MainCamera")) {
        for (Camera* c : go->GetComponents<Camera>()) {
            if (c->enabled()) return c;
        }
    }
    return nullptr;
}

void Camera::OnEnable() {
    if (auto* rs = world().GetSystem<RenderSystem>()) rs->Track(this);
}

void Camera::OnDisable() {
    if (auto* rs = world().GetSystem<RenderSystem>()) rs->Untrack(this);
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

float Camera::CullDistance(int layer) const {
    if (layer >= 0 && static_cast<size_t>(layer) < layerCullDistances.size()) {
        float d = layerCullDistances[static_cast<size_t>(layer)];
        if (d > 0) return d;
    }
    return farClipPlane;
}

Mat4 Camera::worldToCameraMatrix() const {
    // Scale on the camera's object must not stretch the view.
    const Transform& t = transform();
    return Mat4::TRS(t.position(), t.rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::projectionMatrix() const { return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane); }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vec4 clip = projectionMatrix() * Vec4{v.x, v.y, v.z, 1};
    // A point in the camera's own plane has w near 0 and no projection, so the centre is returned
    // instead of dividing by zero.
    if (std::fabs(clip.w) < 1e-12f) return {0.5f, 0.5f, v.z};
    return {(clip.x / clip.w + 1) * 0.5f, (clip.y / clip.w + 1) * 0.5f, v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::NearPlanePoint(Vec3 viewport) const {
    float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    float n = nearClipPlane;
    return {(viewport.x * 2 - 1) * tanHalf * aspect() * n, (viewport.y * 2 - 1) * tanHalf * n, n};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    // Scaling by z / near moves the point along its line of sight to depth z: with near 0.3 and z
    // 3 the factor is 10.
    Vec3 p = NearPlanePoint(viewport) * (viewport.z / nearClipPlane);
    return transform().position() + transform().rotation() * p;
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    const Transform& t = transform();
    Vec3 offset = t.rotation() * NearPlanePoint(viewport);
    // The offset from camera to near plane gives both start and direction; viewport.z plays no
    // part.
    return {t.position() + offset, offset.Normalized()};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) {
    // Viewport y grows upwards and screen y downwards, so y = 1 lands on pixel row 0.
    return {v.x * static_cast<float>(Screen::width()), (1 - v.y) * static_cast<float>(Screen::height()), v.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) {
    return {s.x / static_cast<float>(Screen::width()), 1 - s.y / static_cast<float>(Screen::height()), s.z};
}

}  // namespace engine
