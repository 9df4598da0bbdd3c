// A room's trim: where its strips and frames stand, that they keep out of
// doorways and the room's floor space and never overlap (overlapping faces
// flicker), and the room's switch and material.

#include "tools/levelbuild/brush_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace levelbuild;
using engine::Vec3;

namespace {

struct Box {
    Vec3 lo, hi;
};

Box Bounds(const Piece& p) { return {p.position - p.scale * 0.5f, p.position + p.scale * 0.5f}; }

// Positive volume in common, not faces merely touching.
bool Overlap(const Box& a, const Box& b) {
    constexpr float e = 1e-3f;
    return a.lo.x < b.hi.x - e && b.lo.x < a.hi.x - e && a.lo.y < b.hi.y - e && b.lo.y < a.hi.y - e &&
           a.lo.z < b.hi.z - e && b.lo.z < a.hi.z - e;
}

std::vector<Piece> Trim(const SourceBrush& room) {
    std::string error;
    std::vector<Piece> pieces = BrushPieces(room, "wall", error);
    EXPECT_EQ(error, "");
    std::erase_if(pieces, [](const Piece& p) { return !p.trim; });
    return pieces;
}

// Inside 0..8 x 0..4 x 0..6, a door in the north wall at x = 2 and a window
// in the east wall.
SourceBrush Room(bool roofed) {
    SourceBrush b;
    b.room = {{0, 0, 0}, {8, 4, 6}};
    b.floor = "floor";
    if (roofed) b.ceiling = "floor";
    b.openings = {{.side = "north", .at = 2, .width = 2.4f, .height = 3}, {.side = "east", .at = 3, .width = 2, .height = 1, .sill = 1.2f}};
    return b;
}

TEST(RoomTrim, StandsAlongTheWallsClearOfDoorsAndFloorAndOfEachOther) {
    for (bool roofed : {true, false}) {
        SCOPED_TRACE(roofed ? "roofed" : "open to the sky");
        const std::vector<Piece> trim = Trim(Room(roofed));
        ASSERT_GT(trim.size(), 12u);
        const Box floorSpace{{0.12f, -1, 0.12f}, {7.88f, 10, 5.88f}};
        const Box doorway{{2 - 1.2f, 0, 5}, {2 + 1.2f, 3, 7}};
        float highest = 0;
        for (size_t i = 0; i < trim.size(); ++i) {
            const Box b = Bounds(trim[i]);
            EXPECT_FALSE(Overlap(b, floorSpace)) << i;
            EXPECT_FALSE(Overlap(b, doorway)) << i;
            for (size_t j = i + 1; j < trim.size(); ++j) EXPECT_FALSE(Overlap(b, Bounds(trim[j]))) << i << " and " << j;
            highest = std::max(highest, b.hi.y);
            EXPECT_EQ(trim[i].material, "wall");
            EXPECT_LT(trim[i].shade, 1);
        }
        // A cornice stays under the ceiling; an open room's cap lies on its walls' top.
        if (roofed) EXPECT_LE(highest, 4.0f);
        else EXPECT_GT(highest, 4.05f);
    }
}

TEST(RoomTrim, RunsUnderAWindowAndFramesIt) {
    const std::vector<Piece> trim = Trim(Room(true));
    auto standsAt = [&](float z, float y) {  // against the east wall's face
        return std::any_of(trim.begin(), trim.end(), [&](const Piece& p) {
            const Box b = Bounds(p);
            return b.hi.x >= 7.99f && b.lo.x < 8 && b.lo.z <= z && b.hi.z >= z && b.lo.y <= y && b.hi.y >= y;
        });
    };
    EXPECT_TRUE(standsAt(3, 0.1f));   // the baseboard under the window
    EXPECT_TRUE(standsAt(3, 1.15f));  // its sill
    EXPECT_TRUE(standsAt(3, 2.25f));  // its head
    EXPECT_TRUE(standsAt(1.95f, 1.7f));  // a jamb
    EXPECT_FALSE(standsAt(3, 1.7f));  // the window itself stays open
}

TEST(RoomTrim, IsSwitchedOffOrGivenItsOwnMaterialPerRoom) {
    SourceBrush off = Room(true);
    off.trim = {false, {}};
    EXPECT_TRUE(Trim(off).empty());

    SourceBrush brass = Room(true);
    brass.trim = {true, "brass"};
    const std::vector<Piece> trim = Trim(brass);
    ASSERT_FALSE(trim.empty());
    for (const Piece& p : trim) {
        EXPECT_EQ(p.material, "brass");
        EXPECT_EQ(p.shade, 1);
    }
}

}  // namespace
