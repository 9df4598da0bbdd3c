/*
 * Builds the camera's six bounding planes and tests boxes and points for the culling code. Normals
 * point into the view, and the box test depends on that.
 */
#include "procmap/scene/view_planes.h"

#include "platform/render/camera.h"

#include <cmath>

namespace procmap {

std::array<Plane, 6> CameraViewPlanes(const engine::Camera& camera) {
    const engine::Transform& t = camera.transform();
    const engine::Vec3 o = t.position(), f = t.forward(), r = t.right(), u = t.up();
    // The field of view is vertical: 90 degrees at aspect 1.5 gives ty 1 and tx 1.5.
    const float ty = std::tan(camera.fieldOfView * 0.5f * engine::kDeg2Rad);
    const float tx = ty * camera.aspect();
    // Each side plane holds the camera and one edge of the view.
    return {Plane(engine::Vec3::Cross(u, f - r * tx).Normalized(), o), Plane(engine::Vec3::Cross(f + r * tx, u).Normalized(), o),
            Plane(engine::Vec3::Cross(f - u * ty, r).Normalized(), o), Plane(engine::Vec3::Cross(r, f + u * ty).Normalized(), o),
            Plane(f, o + f * camera.nearClipPlane),         Plane(f * -1.0f, o + f * camera.farClipPlane)};
}

// A box outside the view still passes if no single plane has all of it behind.
bool TestPlanesAABB(std::span<const Plane> planes, const engine::Bounds& box) {
    const engine::Vec3 c = box.center(), e = box.extents();
    for (const Plane& plane : planes) {
        // The box's corner farthest along the normal.
        const engine::Vec3 n = plane.normal;
        // For extents (0.2, 1, 1) and normal (1, 0, 0) reach is 0.2: a centre 0.1 behind passes,
        // one 0.3 behind fails.
        const float reach = std::abs(n.x) * e.x + std::abs(n.y) * e.y + std::abs(n.z) * e.z;
        if (plane.GetDistanceToPoint(c) + reach < 0) return false;
    }
    return true;
}

bool Contains(const engine::Bounds& box, engine::Vec3 p) {
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y && p.z >= box.min.z &&
           p.z <= box.max.z;
}

}  // namespace procmap
