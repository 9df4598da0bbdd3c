#include "procmap/geometry.h"

#include <algorithm>

namespace procmap {
namespace {

float& Axis(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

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
            if (!high) std::reverse(std::begin(corners), std::end(corners));
            const Vec3 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2,
                              (corners[0].z + corners[2].z) / 2};
            const int base = static_cast<int>(Vertices.size());
            Vertices.push_back(centre);
            Vertices.insert(Vertices.end(), std::begin(corners), std::end(corners));
            for (int i = 0; i < 4; ++i) {
                Triangles.insert(Triangles.end(), {base, base + 1 + i, base + 1 + (i + 1) % 4});
            }
        }
    }
}

}  // namespace procmap
