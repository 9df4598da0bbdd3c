#include "platform/physics/triangle_mesh.h"

#include "platform/scene/field_codec.h"

namespace engine {

void TriangleMesh::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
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

namespace {

// One quad as two triangles facing `outward`.
void AddQuad(TriangleMesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    m.AddTriangle(a, b, c, outward);
    m.AddTriangle(a, c, d, outward);
}

// A convex surface of revolution around local y: `ring(i)` gives the height
// and radius of ring i, from bottom to top.
template <class Ring>
void AppendRevolved(TriangleMesh& out, Vec3 center, Quat rotation, int rings, Ring ring) {
    constexpr int kSegments = 12;
    auto point = [&](int r, int s) {
        auto [y, radius] = ring(r);
        float a = 2 * kPi * static_cast<float>(s) / kSegments;
        return Vec3{std::cos(a) * radius, y, std::sin(a) * radius};
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            Vec3 p[4] = {point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s)};
            // On a convex surface of revolution every face leans away from the axis.
            Vec3 mid = (p[0] + p[1] + p[2] + p[3]) * 0.25f;
            Vec3 outward = rotation * Vec3{mid.x, 0, mid.z};
            for (Vec3& v : p) v = center + rotation * v;
            // Rings that close to a point give a degenerate half; skip it.
            if ((p[3] - p[2]).SqrLength() < 1e-12f) out.AddTriangle(p[0], p[1], p[2], outward);
            else if ((p[1] - p[0]).SqrLength() < 1e-12f) out.AddTriangle(p[0], p[2], p[3], outward);
            else AddQuad(out, p[0], p[1], p[2], p[3], outward);
        }
    }
}

}  // namespace

void AppendBox(TriangleMesh& out, Vec3 center, Quat rotation, Vec3 h) {
    const Vec3 axes[3] = {rotation * Vec3::Right(), rotation * Vec3::Up(), rotation * Vec3::Forward()};
    const float ext[3] = {h.x, h.y, h.z};
    for (int face = 0; face < 3; ++face) {
        const int u = (face + 1) % 3, v = (face + 2) % 3;
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 n = axes[face] * sign;
            Vec3 c = center + n * ext[face];
            Vec3 du = axes[u] * ext[u], dv = axes[v] * ext[v];
            AddQuad(out, c - du - dv, c + du - dv, c + du + dv, c - du + dv, n);
        }
    }
}

void AppendSphere(TriangleMesh& out, Vec3 center, float radius) {
    constexpr int kRings = 8;
    AppendRevolved(out, center, Quat{}, kRings, [&](int i) {
        float a = kPi * (static_cast<float>(i) / kRings - 0.5f);
        return std::pair{std::sin(a) * radius, std::cos(a) * radius};
    });
}

void AppendCapsule(TriangleMesh& out, Vec3 center, Quat rotation, float radius, float halfHeight) {
    constexpr int kCapRings = 4;
    // Rings 0..kCapRings walk the bottom cap, kCapRings+1..2*kCapRings+1 the top one.
    AppendRevolved(out, center, rotation, 2 * kCapRings + 1, [&](int i) {
        bool top = i > kCapRings;
        int k = top ? i - 1 : i;
        float a = kPi * (static_cast<float>(k) / (2 * kCapRings) - 0.5f);
        return std::pair{std::sin(a) * radius + (top ? halfHeight : -halfHeight), std::cos(a) * radius};
    });
}

std::optional<TriangleMesh> BuiltinMesh(std::string_view name) {
    TriangleMesh m;
    if (EqualsIgnoreCase(name, "Cube")) {
        AppendBox(m, {}, {}, {0.5f, 0.5f, 0.5f});
    } else if (EqualsIgnoreCase(name, "Plane")) {
        AddQuad(m, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, Vec3::Up());
    } else if (EqualsIgnoreCase(name, "Quad")) {
        AddQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, Vec3::Back());
    } else {
        return std::nullopt;
    }
    return m;
}

}  // namespace engine
