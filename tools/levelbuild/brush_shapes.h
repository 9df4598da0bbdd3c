#pragma once
// The solid pieces a brush is made of, each a unit cube or a unit wedge
// moved, turned and scaled into place: the scene draws and collides with
// them, and the map draws their outlines.

#include "tools/levelbuild/level_source.h"

#include <vector>

namespace levelbuild {

// A room's walls stand this thick around its inside.
inline constexpr float kRoomWall = 0.5f;

enum class PieceShape { Cube, Wedge };

struct Piece {
    PieceShape shape = PieceShape::Cube;
    Vec3 position;
    engine::Quat rotation;
    Vec3 scale{1, 1, 1};
    std::string material;
    bool overhead = false;  // a room's ceiling or a lintel: left off the map
    bool trim = false;      // a room's trim: drawn only, and left off the map
    float shade = 1;        // the material's colours times this
};

// The pieces of one brush (not a group) in `material` (a room's floor,
// ceiling and trim in theirs); an empty list when its shape is not one it can make,
// with `error` saying why.
std::vector<Piece> BrushPieces(const SourceBrush& brush, const std::string& material, std::string& error);

// The four corners of a piece's footprint seen from above, in x and z.
std::vector<engine::Vec2> Footprint(const Piece& piece);

}  // namespace levelbuild
