/*
 * Builds box meshes and decides whether a mesh fills one side of its cell. Both jobs treat an axis
 * as a number and take the next two cyclically as face coordinates u and v, so one loop body
 * serves x, y and z. AddBox appends triangle fans to the mesh's lists; Covers reads such lists,
 * flattens the triangles lying on the asked side to 2D and tests sample points against them.
 */
#include "procmap/geometry.h"

#include <algorithm>
#include <cmath>

namespace procmap {
namespace {

float& Axis(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float Axis(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

struct Point {
    float u, v;
};

// Inside or on the edge of the triangle, either winding.
bool Inside(Point p, Point a, Point b, Point c) {
    auto cross = [](Point o, Point x, Point y) { return (x.u - o.u) * (y.v - o.v) - (x.v - o.v) * (y.u - o.u); };
    constexpr float kEdge = 1e-5f;
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    // Outside means lying on different sides of two edges. Values within kEdge count for neither
    // side, so a sample on the diagonal shared by two triangles is inside both.
    const bool negative = d1 < -kEdge || d2 < -kEdge || d3 < -kEdge;
    const bool positive = d1 > kEdge || d2 > kEdge || d3 > kEdge;
    return !(negative && positive);
}

}  // namespace

void Mesh::AddBox(Vec3 min, Vec3 max) {
    for (int axis = 0; axis < 3; ++axis) {
        // u x v points along the axis, so corners (u, v) run counter-clockwise seen from outside +axis.
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (const bool high : {false, true}) {
            Vec3 corners[4];
            const float side = Axis(high ? max : min, axis);
            const std::pair<bool, bool> uv[4] = {{false, false}, {true, false}, {true, true}, {false, true}};
            for (int i = 0; i < 4; ++i) {
                Axis(corners[i], axis) = side;
                Axis(corners[i], u) = Axis(uv[i].first ? max : min, u);
                Axis(corners[i], v) = Axis(uv[i].second ? max : min, v);
            }
            // The low side is seen from the opposite direction, where the same order would run
            // clockwise.
            if (!high) std::reverse(std::begin(corners), std::end(corners));
            const Vec3 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2,
                              (corners[0].z + corners[2].z) / 2};
            // Taken before the pushes: the centre lands at base, the corners at base + 1 to base +
            // 4, after whatever the mesh already holds.
            const int base = static_cast<int>(Vertices.size());
            Vertices.push_back(centre);
            Vertices.insert(Vertices.end(), std::begin(corners), std::end(corners));
            for (int i = 0; i < 4; ++i) {
                Triangles.insert(Triangles.end(), {base, base + 1 + i, base + 1 + (i + 1) % 4});
            }
        }
    }
}

bool Mesh::Covers(int direction) const {
    // Directions 0-2 are the low sides of x, y, z; 3-5 the high ones.
    const int axis = direction % 3;
    const float side = direction < 3 ? -1.0f : 1.0f;
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    std::vector<std::array<Point, 3>> onFace;
    for (size_t t = 0; t + 2 < Triangles.size(); t += 3) {
        std::array<Point, 3> triangle;
        bool flat = true;
        for (int i = 0; i < 3; ++i) {
            const int index = Triangles[t + static_cast<size_t>(i)];
            // One bad index makes the answer false, even in a triangle away from this face.
            if (index < 0 || static_cast<size_t>(index) >= Vertices.size()) return false;
            const Vec3& p = Vertices[static_cast<size_t>(index)];
            flat = flat && std::abs(Axis(p, axis) - side) < 1e-4f;
            triangle[static_cast<size_t>(i)] = {Axis(p, u), Axis(p, v)};
        }
        if (flat) onFace.push_back(triangle);
    }
    constexpr int kSamples = 16;
    for (int i = 0; i < kSamples; ++i) {
        for (int j = 0; j < kSamples; ++j) {
            // Middles of a 16 x 16 grid: i = 0 gives -0.9375, i = 15 gives 0.9375.
            const Point p{(i + 0.5f) * 2 / kSamples - 1, (j + 0.5f) * 2 / kSamples - 1};
            const bool covered = std::any_of(onFace.begin(), onFace.end(),
                                             [&](const std::array<Point, 3>& t) { return Inside(p, t[0], t[1], t[2]); });
            if (!covered) return false;
        }
    }
    return true;
}

}  // namespace procmap
