#pragma once
// The six directions of the map's grid, by index:
// 0 Left (-x), 1 Down (-y), 2 Back (-z), 3 Right (+x), 4 Up (+y), 5 Forward (+z).
// The opposite of d is (d + 3) % 6.

#include "procmap/geometry.h"

#include <array>
#include <string_view>

namespace procmap {

struct Orientations {
    static constexpr int Left = 0;
    static constexpr int Down = 1;
    static constexpr int Back = 2;
    static constexpr int Right = 3;
    static constexpr int Up = 4;
    static constexpr int Forward = 5;

    static constexpr std::array<std::string_view, 6> Names{
        "-Red (Left)", "-Green (Down)", "-Blue (Back)", "+Red (Right)", "+Green (Up)", "+Blue (Forward)"};

    // The order in which a quarter turn advances a horizontal direction.
    static constexpr std::array<int, 4> HorizontalDirections{Left, Back, Right, Forward};

    static constexpr std::array<Vec3i, 6> Direction{
        Vec3i{-1, 0, 0}, Vec3i{0, -1, 0}, Vec3i{0, 0, -1}, Vec3i{1, 0, 0}, Vec3i{0, 1, 0}, Vec3i{0, 0, 1}};

    // For each direction, the rotation that looks along it: it takes +z onto
    // the direction's vector, so its inverse brings that face onto z = 1.
    static constexpr std::array<AxisRotation, 6> Rotations{
        AxisRotation::Turn(3),
        AxisRotation{{Vec3i{1, 0, 0}, Vec3i{0, 0, -1}, Vec3i{0, 1, 0}}},
        AxisRotation::Turn(2),
        AxisRotation::Turn(1),
        AxisRotation{{Vec3i{1, 0, 0}, Vec3i{0, 0, 1}, Vec3i{0, -1, 0}}},
        AxisRotation::Turn(0),
    };

    static constexpr int Opposite(int direction) { return (direction + 3) % 6; }
    static constexpr bool IsHorizontal(int orientation) { return orientation != Down && orientation != Up; }

    // Down and Up stay; a horizontal direction moves `amount` places along
    // HorizontalDirections.
    static constexpr int Rotate(int direction, int amount) {
        if (!IsHorizontal(direction)) return direction;
        int position = 0;
        while (HorizontalDirections[position] != direction) ++position;
        return HorizontalDirections[(((position + amount) % 4) + 4) % 4];
    }
};

}  // namespace procmap
