#include "procmap/geometry.h"

#include "procmap/orientations.h"

#include <gtest/gtest.h>

namespace procmap {
namespace {

// Walls close the faces they cover whole; a floor slab, a doorway or a
// wall that stops short leaves its face open.
TEST(Mesh, CoversTheFacesItClosesCompletely) {
    Mesh floorAndBackWall;
    floorAndBackWall.AddBox({-1, -1, -1}, {1, -0.8f, 1});
    floorAndBackWall.AddBox({-1, -0.8f, -1}, {1, 1, -0.8f});
    EXPECT_TRUE(floorAndBackWall.Covers(Orientations::Down));
    EXPECT_TRUE(floorAndBackWall.Covers(Orientations::Back));
    EXPECT_FALSE(floorAndBackWall.Covers(Orientations::Up));
    EXPECT_FALSE(floorAndBackWall.Covers(Orientations::Left));
    EXPECT_FALSE(floorAndBackWall.Covers(Orientations::Forward));

    Mesh doorway;
    doorway.AddBox({-1, -1, -1}, {-0.4f, 1, -0.8f});
    doorway.AddBox({0.4f, -1, -1}, {1, 1, -0.8f});
    doorway.AddBox({-0.4f, 0.4f, -1}, {0.4f, 1, -0.8f});
    EXPECT_FALSE(doorway.Covers(Orientations::Back));
    doorway.AddBox({-0.4f, -1, -1}, {0.4f, 0.4f, -0.9f});  // the door shut
    EXPECT_TRUE(doorway.Covers(Orientations::Back));

    Mesh shortWall;
    shortWall.AddBox({-1, -1, 0.8f}, {1, 0.5f, 1});
    EXPECT_FALSE(shortWall.Covers(Orientations::Forward));
    EXPECT_FALSE(Mesh{}.Covers(Orientations::Right));
}

}  // namespace
}  // namespace procmap
