/*
 * Expands prototypes into rotated modules and fills their neighbour sets in two passes. The first
 * creates the modules; the second tests every ordered pair in all six directions through
 * CanBeNeighbors. They cannot be merged, because the sets are sized by the final module count.
 * Each module points into the prototype vector stored beside it, so that vector must not
 * reallocate while the modules are in use.
 */
#include "procmap/module_library.h"

#include "procmap/orientations.h"

#include <algorithm>
#include <cmath>

namespace procmap {
namespace {

bool Excludes(const FaceDetails& face, const ModulePrototype& other) {
    return std::find(face.ExcludedNeighbours.begin(), face.ExcludedNeighbours.end(), other.Name) !=
           face.ExcludedNeighbours.end();
}

bool OutlinesMatch(const Module& a, int direction, const Module& b) {
    // The direction alone decides which face type the casts assume.
    if (Orientations::IsHorizontal(direction)) {
        const auto& fa = static_cast<const HorizontalFaceDetails&>(a.GetFace(direction));
        const auto& fb = static_cast<const HorizontalFaceDetails&>(b.GetFace(Orientations::Opposite(direction)));
        return fa.Symmetric || fb.Symmetric || fa.Flipped != fb.Flipped;
    }
    const auto& fa = static_cast<const VerticalFaceDetails&>(a.GetFace(direction));
    const auto& fb = static_cast<const VerticalFaceDetails&>(b.GetFace(Orientations::Opposite(direction)));
    // Face rotation 1 on a module turned 3 fits face rotation 0 on an unturned one, as both sums
    // are 0 modulo 4.
    return fa.Invariant || fb.Invariant || (fa.Rotation + a.Rotation) % 4 == (fb.Rotation + b.Rotation) % 4;
}

// CompareRotatedVariants looks at connectors only; a door or a walkway turned
// to another side still changes what may stand next to it.
bool SameFaceFlags(const ModulePrototype& prototype, int r1, int r2) {
    const auto faces = prototype.Faces();
    for (int h : Orientations::HorizontalDirections) {
        const FaceDetails& f1 = *faces[Orientations::Rotate(h, r1)];
        const FaceDetails& f2 = *faces[Orientations::Rotate(h, r2)];
        // Exclusion lists compare in order, so the same names listed differently make the sides
        // differ.
        if (f1.Walkable != f2.Walkable || f1.EnforceWalkableNeighbor != f2.EnforceWalkableNeighbor ||
            f1.IsOcclusionPortal != f2.IsOcclusionPortal || f1.ExcludedNeighbours != f2.ExcludedNeighbours) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Each condition is symmetric or checked both ways, so asking from b's side with the opposite
// direction gives the same answer and the neighbour sets of two modules agree.
bool CanBeNeighbors(const Module& a, int direction, const Module& b) {
    const FaceDetails& fa = a.GetFace(direction);
    const FaceDetails& fb = b.GetFace(Orientations::Opposite(direction));
    return fa.Connector == fb.Connector && OutlinesMatch(a, direction, b) && !Excludes(fa, *b.Prototype) &&
           !Excludes(fb, *a.Prototype) && (!fa.EnforceWalkableNeighbor || fb.Walkable) &&
           (!fb.EnforceWalkableNeighbor || fa.Walkable);
}

ModuleData BuildModuleData(std::vector<ModulePrototype> prototypes) {
    ModuleData data;
    data.Prototypes = std::move(prototypes);
    for (const ModulePrototype& prototype : data.Prototypes) {
        std::vector<int> kept;
        for (int rotation = 0; rotation < 4; ++rotation) {
            // When opposite sides are alike but adjacent ones differ, 0 and 1 are kept, 2 matches
            // 0 and 3 matches 1.
            const bool seen = std::any_of(kept.begin(), kept.end(), [&](int earlier) {
                return prototype.CompareRotatedVariants(earlier, rotation) &&
                       SameFaceFlags(prototype, earlier, rotation);
            });
            if (seen) continue;
            kept.push_back(rotation);
            Module& module = data.Modules.emplace_back();
            module.Name = prototype.Name + " R" + std::to_string(rotation);
            module.Prototype = &prototype;
            module.Rotation = rotation;
            module.Index = static_cast<int>(data.Modules.size()) - 1;
            const float p = prototype.Probability;
            // ln 0 is minus infinity and 0 times that is NaN, so a zero probability gets the limit
            // value 0.
            module.PLogP = p > 0 ? p * std::log(p) : 0;
        }
    }
    const int count = static_cast<int>(data.Modules.size());
    for (Module& a : data.Modules) {
        for (int d = 0; d < 6; ++d) {
            // Sized explicitly, because the one-argument constructor would take its size from
            // ModuleData::Current.
            a.PossibleNeighbors[d] = ModuleSet(count, false);
            for (const Module& b : data.Modules) {
                if (CanBeNeighbors(a, d, b)) a.PossibleNeighbors[d].Add(b.Index);
            }
        }
    }
    data.RebuildNeighborArrays();
    return data;
}

}  // namespace procmap
