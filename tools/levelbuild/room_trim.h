#pragma once
// The finish a room gets without its designer drawing it: a baseboard along
// the foot of each wall, a cornice under the ceiling (a cap along the top of
// the wall when the room is open to the sky) and a frame around each
// opening, all on the room's side of its walls. Trim is drawn only: it stands
// out a few centimetres, less than anything that walks keeps from a wall, so
// collisions and the navigation mesh stay as the walls make them.

#include "tools/levelbuild/brush_shapes.h"

#include <map>
#include <string>
#include <vector>

namespace levelbuild {

// Adds the trim of the room whose inside is `lo`..`hi` to `out`, marked as
// trim and without a material; `sides` holds the openings by side ("north",
// "south", "east", "west"), already checked to lie within their walls.
void RoomTrim(std::vector<Piece>& out, Vec3 lo, Vec3 hi, bool roofed,
              const std::map<std::string, std::vector<SourceOpening>>& sides);

}  // namespace levelbuild
