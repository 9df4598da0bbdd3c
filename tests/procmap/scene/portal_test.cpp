#include "procmap/scene/portal.h"

#include "procmap/scene/room.h"

#include <gtest/gtest.h>

#include <array>

namespace procmap {
namespace {

using engine::Vec3;

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

// The cell at (2, 0, 3) has its centre at (4, 1, 6).
TEST(Portal, BoxAndCornersSitOnTheSharedFace) {
    struct Case {
        int direction;
        Vec3i across;
        Vec3 centre, size;
        std::array<Vec3, 4> corners;
    };
    const Case cases[] = {
        {0, {1, 0, 3}, {3, 1, 6}, {0.4f, 2, 2}, {{{3, 2, 7}, {3, 2, 5}, {3, 0, 5}, {3, 0, 7}}}},
        {1, {2, -1, 3}, {4, 0, 6}, {2, 0.4f, 2}, {{{5, 0, 7}, {5, 0, 5}, {3, 0, 5}, {3, 0, 7}}}},
        {2, {2, 0, 2}, {4, 1, 5}, {2, 2, 0.4f}, {{{5, 2, 5}, {5, 0, 5}, {3, 0, 5}, {3, 2, 5}}}},
    };
    for (const Case& c : cases) {
        const Portal portal({2, 0, 3}, c.direction, {4, 1, 6});
        EXPECT_EQ(portal.Position2, c.across) << c.direction;
        ExpectNear(portal.Bounds.center(), c.centre, "centre");
        ExpectNear(portal.Bounds.max - portal.Bounds.min, c.size, "size");
        const auto corners = portal.getCorners();
        for (size_t i = 0; i < 4; ++i) ExpectNear(corners[i], c.corners[i], "corner");
    }
    EXPECT_THROW(Portal({0, 0, 0}, 3, {0, 1, 0}), std::invalid_argument);
}

// A door on the Left face of a room at (1, 0, 0): the room is Room1, the street across has none.
TEST(Portal, FollowsAndFacesByTheCamerasSide) {
    Room room;
    Portal door({1, 0, 0}, 0, {2, 1, 0});
    door.Room1 = &room;
    const Vec3 outside{-3, 1, 0}, inside{3, 1, 0};
    EXPECT_FALSE(door.IsInside());
    EXPECT_EQ(door.GetRoom(), &room);
    EXPECT_EQ(door.Follow(outside), &room);
    EXPECT_EQ(door.Follow(inside), nullptr);
    EXPECT_EQ(door.Follow(&room), nullptr);
    EXPECT_TRUE(door.FacesCamera(outside));
    EXPECT_FALSE(door.FacesCamera(inside));
    EXPECT_TRUE(door.FacesCamera(&room, inside));
    EXPECT_FALSE(door.FacesCamera(&room, outside));

    Room other;
    door.ReplaceRoom(&room, &other);
    EXPECT_EQ(door.Room1, &other);
}

// What the camera sees through the opening is inside all five planes; what
// lies beside the opening or on the camera's side of it is not.
TEST(Portal, FrustumPlanesBoundTheViewThroughTheOpening) {
    const Portal door({1, 0, 0}, 0, {2, 1, 0});  // the face at x = 1, y 0..2, z -1..1
    const Vec3 camera{-3, 1, 0};
    const auto planes = door.GetFrustumPlanes(camera);
    auto seen = [&](Vec3 p) {
        for (const Plane& plane : planes) {
            if (plane.GetDistanceToPoint(p) < 0) return false;
        }
        return true;
    };
    EXPECT_TRUE(seen({5, 1, 0}));
    EXPECT_TRUE(seen({5, 1.5f, 1.5f}));
    EXPECT_FALSE(seen({5, 1, 6}));   // off to the side
    EXPECT_FALSE(seen({5, 9, 0}));   // above the opening's reach
    EXPECT_FALSE(seen({-1, 1, 0}));  // between the camera and the opening
    EXPECT_GT(planes[4].normal.x, 0.99f);
}

}  // namespace
}  // namespace procmap
