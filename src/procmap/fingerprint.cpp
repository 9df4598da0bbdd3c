/*
 * Reduces one face of a mesh to a list of flat edges and compares such lists. The constructor
 * builds a list for each of four turns and one for a mirrored copy, then compares them to learn
 * whether the face is symmetric and whether a turn leaves it unchanged.
 */
#include "procmap/fingerprint.h"

#include <cmath>
#include <utility>

namespace procmap {
namespace {

bool Matches(const Vec4& a, const Vec4& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, dw = a.w - b.w;
    return std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw) < 0.001f;
}

// How many edges of `a` have a match in `b`.
size_t CountMatched(const Fingerprint::Edges& a, const Fingerprint::Edges& b) {
    size_t count = 0;
    for (const Vec4& edge : a) {
        for (const Vec4& other : b) {
            if (Matches(edge, other)) {
                ++count;
                // One edge of `b` may serve several edges of `a`, so the count depends on the
                // direction, and Compare asks both ways.
                break;
            }
        }
    }
    return count;
}

// floor(0.8 n) + 1 edges must match; all of them for lists of up to 4.
size_t Needed(size_t n) { return static_cast<size_t>(std::floor(0.8 * static_cast<double>(n))) + 1; }

}  // namespace

Fingerprint::Fingerprint(const Mesh& mesh, const AxisRotation& orientation, bool top) {
    for (int k = 0; k < 4; ++k) Rotated[k] = create(mesh, orientation, k, false, top);
    Base = Rotated[0];
    Flipped = create(mesh, orientation, 0, true, false);
    Symmetric = Compare(Base, Flipped);
    Invariant = Compare(Rotated[0], Rotated[1]);
}

Fingerprint::Edges Fingerprint::create(const Mesh& mesh, const AxisRotation& rotation, int index, bool flipX,
                                       bool top) {
    const AxisRotation r = rotation.Inverse() * AxisRotation::Turn(index);
    Edges edges;
    const auto& tri = mesh.Triangles;
    for (size_t t = 0; t + 2 < tri.size(); t += 3) {
        for (size_t e = 0; e < 3; ++e) {
            const int ia = tri[t + e];
            const int ib = tri[t + (e + 1) % 3];
            // A bad index drops only the edges that use it, not the whole triangle.
            if (ia < 0 || ib < 0 || static_cast<size_t>(ia) >= mesh.Vertices.size() ||
                static_cast<size_t>(ib) >= mesh.Vertices.size()) {
                continue;
            }
            const Vec3 a = r * mesh.Vertices[ia];
            const Vec3 b = r * mesh.Vertices[ib];
            // Both ends must lie on the face near z = 1; edges that merely touch it are left out.
            if (a.z <= 0.99f || b.z <= 0.99f) continue;
            float x1 = flipX ? -a.x : a.x, y1 = top ? -a.y : a.y;
            float x2 = flipX ? -b.x : b.x, y2 = top ? -b.y : b.y;
            // The end with the larger x + y goes first, so that neighbouring triangles walking an
            // edge in opposite directions store it alike: (0, 1) to (1, 1) becomes (1, 1, 0, 1).
            if (x1 + y1 < x2 + y2) {
                std::swap(x1, x2);
                std::swap(y1, y2);
            }
            edges.push_back({x1, y1, x2, y2});
        }
    }
    return edges;
}

bool Fingerprint::Compare(const Edges& a, const Edges& b) {
    // An empty list skips its check, since Needed(0) is 1 and could not be met; two empty lists
    // are equal. With 10 edges, 9 must match.
    if (!a.empty() && CountMatched(a, b) < Needed(a.size())) return false;
    return b.empty() || CountMatched(b, a) >= Needed(b.size());
}

}  // namespace procmap
