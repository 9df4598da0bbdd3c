#pragma once
// Turns a library of prototypes into the module list the map loads: the
// distinct rotated variants of every prototype and, per direction, the
// modules each one allows next to it.
//
// Matching rules (b is a's neighbour in direction d; fa is the face a shows
// in d, fb the face b shows back):
// - fa and fb have the same connector;
// - side faces: one of them is symmetric, or exactly one of them is flipped
//   (a face seen from across is mirrored);
// - top and bottom faces: one of them is invariant, or face rotation plus
//   module rotation agree modulo 4 on both;
// - neither face lists the other's prototype in its ExcludedNeighbours;
// - a face with EnforceWalkableNeighbor needs a walkable face across.

#include "procmap/module.h"
#include "procmap/module_prototype.h"

#include <vector>

namespace procmap {

// True when `b` may stand next to `a` in `direction`.
bool CanBeNeighbors(const Module& a, int direction, const Module& b);

// Variants are named "<prototype> R<rotation>". A rotation is left out when
// CompareRotatedVariants finds it indistinguishable from a kept one and its
// side faces carry the same walkable, portal and exclusion flags.
ModuleData BuildModuleData(std::vector<ModulePrototype> prototypes);

}  // namespace procmap
