#include "procmap/orientations.h"

#include <gtest/gtest.h>

namespace procmap {
namespace {

TEST(Orientations, RotateTurnsHorizontalDirectionsAndKeepsVerticalOnes) {
    struct Case {
        int direction, amount, expected;
    };
    const Case cases[] = {
        {Orientations::Left, 1, Orientations::Back},   {Orientations::Forward, 1, Orientations::Left},
        {Orientations::Up, 3, Orientations::Up},       {Orientations::Down, 1, Orientations::Down},
        {Orientations::Back, 2, Orientations::Forward}, {Orientations::Right, 4, Orientations::Right},
        {Orientations::Left, -1, Orientations::Forward},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Orientations::Rotate(c.direction, c.amount), c.expected) << c.direction << " by " << c.amount;
    }
}

TEST(Orientations, TablesAgree) {
    for (int d = 0; d < 6; ++d) {
        const Vec3i v = Orientations::Direction[d];
        const Vec3i o = Orientations::Direction[Orientations::Opposite(d)];
        EXPECT_EQ(v + o, Vec3i{}) << d;
        EXPECT_EQ(Orientations::IsHorizontal(d), v.y == 0) << d;
        // Each rotation looks along its direction and its inverse brings that face to z = 1.
        EXPECT_EQ(Orientations::Rotations[d] * (Vec3i{0, 0, 1}), v) << d;
        EXPECT_EQ(Orientations::Rotations[d].Inverse() * v, (Vec3i{0, 0, 1})) << d;
    }
}

// A module turned once shows its prototype's face Rotate(d, 1) in direction d,
// so the turn must carry that face's vector onto d.
TEST(Orientations, QuarterTurnCarriesRotatedFacesIntoPlace) {
    for (int d : Orientations::HorizontalDirections) {
        EXPECT_EQ(AxisRotation::Turn(1) * Orientations::Direction[Orientations::Rotate(d, 1)],
                  Orientations::Direction[d])
            << d;
    }
    EXPECT_EQ(AxisRotation::Turn(4), AxisRotation::Turn(0));
    EXPECT_EQ(AxisRotation::Turn(1) * AxisRotation::Turn(3), AxisRotation::Turn(0));
}

}  // namespace
}  // namespace procmap
