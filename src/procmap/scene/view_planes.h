#pragma once
// Planes that bound what a camera, or a camera looking through an opening,
// can see. Normals point into the seen space; a box is seen when no plane
// has it wholly behind.

#include "platform/math/vec.h"
#include "platform/render/mesh.h"

#include <array>
#include <span>

namespace engine {
class Camera;
}

namespace procmap {

struct Plane {
    engine::Vec3 normal;
    float distance = 0;

    Plane() = default;
    Plane(engine::Vec3 normal, engine::Vec3 point) : normal(normal), distance(-engine::Vec3::Dot(normal, point)) {}
    float GetDistanceToPoint(engine::Vec3 p) const { return engine::Vec3::Dot(normal, p) + distance; }
};

// Left, right, bottom, top, near and far of the camera's view.
std::array<Plane, 6> CameraViewPlanes(const engine::Camera& camera);
// False when some plane has the whole box behind it.
bool TestPlanesAABB(std::span<const Plane> planes, const engine::Bounds& box);
bool Contains(const engine::Bounds& box, engine::Vec3 point);

}  // namespace procmap
