#include "platform/math/shapes.h"

#include "platform/base/ascii_case.h"

#include <utility>

namespace engine {
namespace {

struct Builder {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    uint32_t Add(Vec3 p, Vec3 n, Vec2 uv) {
        vertices.push_back({p, n, uv});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // Corners bottom-left, top-left, top-right, bottom-right as seen from the front.
    void Quad(uint32_t bl, uint32_t tl, uint32_t tr, uint32_t br) {
        indices.insert(indices.end(), {bl, tl, tr, bl, tr, br});
    }
    ShapeMesh Build() { return {std::move(vertices), std::move(indices)}; }
};

// A flat rectangle of `cols` × `rows` cells centred on `center`, facing `normal`;
// `right` and `up` are half the rectangle's sides as seen from the front.
void Panel(Builder& b, Vec3 center, Vec3 normal, Vec3 right, Vec3 up, int cols, int rows) {
    const uint32_t base = static_cast<uint32_t>(b.vertices.size());
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= cols; ++c) {
            float u = static_cast<float>(c) / cols, v = static_cast<float>(r) / rows;
            b.Add(center + right * (2 * u - 1) + up * (2 * v - 1), normal, {u, v});
        }
    }
    auto at = [&](int c, int r) { return base + static_cast<uint32_t>(r * (cols + 1) + c); };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) b.Quad(at(c, r), at(c, r + 1), at(c + 1, r + 1), at(c + 1, r));
    }
}

// One point of a profile turned about the y axis: radius, height, and the
// outward normal in the (radius, height) plane.
struct ProfilePoint {
    float radius, y;
    Vec2 normal;
};

// A surface of revolution through the profile, bottom to top. Going round
// by increasing angle moves right as seen from outside.
void Lathe(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
    const uint32_t base = static_cast<uint32_t>(b.vertices.size());
    const int rings = static_cast<int>(profile.size());
    for (int k = 0; k < rings; ++k) {
        const ProfilePoint& p = profile[static_cast<size_t>(k)];
        for (int j = 0; j <= segments; ++j) {
            float u = static_cast<float>(j) / segments;
            float a = u * 2 * kPi;
            float c = std::cos(a), s = std::sin(a);
            b.Add({p.radius * c, p.y, p.radius * s}, Vec3{p.normal.x * c, p.normal.y, p.normal.x * s}.Normalized(),
                  {u, static_cast<float>(k) / (rings - 1)});
        }
    }
    auto at = [&](int k, int j) { return base + static_cast<uint32_t>(k * (segments + 1) + j); };
    for (int k = 0; k + 1 < rings; ++k) {
        for (int j = 0; j < segments; ++j) b.Quad(at(k, j), at(k + 1, j), at(k + 1, j + 1), at(k, j + 1));
    }
}

// A quarter circle of `steps` points from the side (angle 0) to the pole,
// centred at height `cy`; `dir` is +1 for a top cap, -1 for a bottom cap.
void AppendArc(std::vector<ProfilePoint>& out, float radius, float cy, float dir, int steps, bool fromPole) {
    for (int i = 0; i <= steps; ++i) {
        int step = fromPole ? steps - i : i;
        float a = static_cast<float>(step) / steps * (kPi / 2);
        float nr = std::cos(a), ny = std::sin(a) * dir;
        out.push_back({radius * nr, cy + radius * ny, {nr, ny}});
    }
}

// A flat disc at height y facing up (dir +1) or down (dir -1).
void Disc(Builder& b, float radius, float y, float dir, int segments) {
    const Vec3 n{0, dir, 0};
    const uint32_t center = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    const uint32_t ring = static_cast<uint32_t>(b.vertices.size());
    for (int j = 0; j <= segments; ++j) {
        float a = static_cast<float>(j) / segments * 2 * kPi;
        float c = std::cos(a), s = std::sin(a);
        b.Add({radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s * dir});
    }
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
        // Increasing angle turns anticlockwise seen from above, clockwise from below.
        if (dir > 0) b.indices.insert(b.indices.end(), {center, ring + j + 1, ring + j});
        else b.indices.insert(b.indices.end(), {center, ring + j, ring + j + 1});
    }
}

constexpr int kSegments = 24;

// How far a box of half extents `h` reaches along the axis `axis` (±x, ±y or ±z).
float Reach(Vec3 h, Vec3 axis) { return std::fabs(axis.x) * h.x + std::fabs(axis.y) * h.y + std::fabs(axis.z) * h.z; }

ShapeMesh Quad() {
    Builder b;
    Panel(b, {}, Vec3::Back(), Vec3::Right() * 0.5f, Vec3::Up() * 0.5f, 1, 1);
    return b.Build();
}

ShapeMesh Plane() {
    Builder b;
    Panel(b, {}, Vec3::Up(), Vec3::Right() * 5, Vec3::Forward() * 5, 10, 10);
    return b.Build();
}

}  // namespace

ShapeMesh BoxShape(Vec3 h) {
    Builder b;
    const Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
    for (int a = 0; a < 3; ++a) {
        for (float sign : {1.0f, -1.0f}) {
            Vec3 n = axes[a] * sign;
            Vec3 up = a == 1 ? Vec3::Forward() * sign : Vec3::Up();
            Vec3 right = Vec3::Cross(up, -n);
            Panel(b, n * Reach(h, n), n, right * Reach(h, right), up * Reach(h, up), 1, 1);
        }
    }
    return b.Build();
}

ShapeMesh SphereShape(float radius) {
    std::vector<ProfilePoint> profile;
    AppendArc(profile, radius, 0, -1, 8, true);
    profile.pop_back();  // the equator once
    AppendArc(profile, radius, 0, 1, 8, false);
    Builder b;
    Lathe(b, profile, kSegments);
    return b.Build();
}

ShapeMesh CapsuleShape(float radius, float halfHeight) {
    std::vector<ProfilePoint> profile;
    AppendArc(profile, radius, -halfHeight, -1, 6, true);
    AppendArc(profile, radius, halfHeight, 1, 6, false);
    Builder b;
    Lathe(b, profile, kSegments);
    return b.Build();
}

ShapeMesh CylinderShape(float radius, float halfHeight) {
    Builder b;
    Lathe(b, {{radius, -halfHeight, {1, 0}}, {radius, halfHeight, {1, 0}}}, kSegments);
    Disc(b, radius, halfHeight, 1, kSegments);
    Disc(b, radius, -halfHeight, -1, kSegments);
    return b.Build();
}

std::optional<ShapeMesh> BuiltinShape(std::string_view name) {
    static const std::pair<std::string_view, ShapeMesh (*)()> shapes[] = {
        {"cube", [] { return BoxShape({0.5f, 0.5f, 0.5f}); }},
        {"sphere", [] { return SphereShape(0.5f); }},
        {"capsule", [] { return CapsuleShape(0.5f, 0.5f); }},
        {"cylinder", [] { return CylinderShape(0.5f, 1); }},
        {"quad", Quad},
        {"plane", Plane},
    };
    for (auto& [n, make] : shapes) {
        if (EqualsIgnoringCase(n, name)) return make();
    }
    return std::nullopt;
}

}  // namespace engine
