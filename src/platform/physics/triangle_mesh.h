#pragma once
// Triangle lists as the renderer lays them out: three indices per triangle,
// front faces wound clockwise when seen from the front (so, numerically,
// cross(b - a, c - a) points out of the front face). Colliders describe
// their surfaces with them, and the navigation mesh is built from them.

#include "platform/math/quat.h"
#include "platform/math/shapes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;

    size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Adds a triangle whose front faces `outward`, whatever order a, b, c are in.
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward);
    // What is wrong with the index list, or nothing.
    std::optional<std::string> Validate() const;
};

// The surface of a built-in shape (see platform/math/shapes.h), or nothing
// for an unknown name. Names ignore case.
std::optional<TriangleMesh> BuiltinMesh(std::string_view name);

// Adds `shape` turned by `rotation` and moved to `center`. Triangles with no
// area (the poles of a round shape) are left out.
void AppendShape(TriangleMesh& out, const ShapeMesh& shape, Vec3 center = {}, Quat rotation = {});

}  // namespace engine
