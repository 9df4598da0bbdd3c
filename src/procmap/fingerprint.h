#pragma once
// A face's edge signature: the mesh edges that lie on one face of a block, in
// face coordinates. Library preparation compares fingerprints to find which
// faces of different blocks show the same outline.

#include "procmap/geometry.h"

#include <array>
#include <vector>

namespace procmap {

class Fingerprint {
public:
    using Edges = std::vector<Vec4>;

    Fingerprint() = default;
    // The fingerprint of the face that `orientation` looks along (one of
    // Orientations::Rotations). `top` is set for the Up face so that an Up and
    // a Down face read in the same coordinates.
    Fingerprint(const Mesh& mesh, const AxisRotation& orientation, bool top);

    Edges Base;
    Edges Flipped;
    std::array<Edges, 4> Rotated;
    bool Symmetric = false;
    bool Invariant = false;

    // The edges on the face after turning the mesh by `index` quarter turns,
    // x mirrored when `flipX`.
    static Edges create(const Mesh& mesh, const AxisRotation& rotation, int index, bool flipX, bool top);

    // True when the two edge lists show the same face: more than 80 % of the
    // edges of each have a match in the other.
    static bool Compare(const Edges& a, const Edges& b);
};

}  // namespace procmap
