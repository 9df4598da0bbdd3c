/*
 * Builds triangle lists for colliders, either one triangle at a time or by copying whole shapes
 * into an existing mesh. Indices are positions in the shared vertex list, so each append first
 * notes the current vertex count and offsets its indices by it.
 */
#include "platform/physics/triangle_mesh.h"


namespace engine {

void TriangleMesh::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
    // With a=(0,0,0), b=(1,0,0), c=(0,1,0) the cross product is (0,0,1); an outward of (0,0,-1)
    // gives -1, so b and c trade places.
    if (Vec3::Dot(Vec3::Cross(b - a, c - a), outward) < 0) std::swap(b, c);
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

std::optional<std::string> TriangleMesh::Validate() const {
    if (indices.size() % 3 != 0) return "the triangle list length " + std::to_string(indices.size()) + " is not a multiple of 3";
    for (uint32_t i : indices) {
        if (i >= vertices.size()) {
            return "triangle index " + std::to_string(i) + " is past the " + std::to_string(vertices.size()) +
                   " vertices";
        }
    }
    return std::nullopt;
}

void AppendShape(TriangleMesh& out, const ShapeMesh& shape, Vec3 center, Quat rotation) {
    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (const Vertex& v : shape.vertices) out.vertices.push_back(center + rotation * v.position);
    // The bound skips an incomplete triangle at the end of the list.
    for (size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
        const uint32_t a = base + shape.indices[i], b = base + shape.indices[i + 1], c = base + shape.indices[i + 2];
        const Vec3 normal = Vec3::Cross(out.vertices[b] - out.vertices[a], out.vertices[c] - out.vertices[a]);
        // The cross product's length is twice the area, so this drops areas up to about 5e-8.
        // Their vertices stay, which keeps the base offset right for the other indices.
        if (normal.SqrLength() > 1e-14f) out.indices.insert(out.indices.end(), {a, b, c});
    }
}

std::optional<TriangleMesh> BuiltinMesh(std::string_view name) {
    std::optional<ShapeMesh> shape = BuiltinShape(name);
    if (!shape) return std::nullopt;
    TriangleMesh m;
    AppendShape(m, *shape);
    return m;
}

}  // namespace engine
