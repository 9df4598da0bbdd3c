#include "procmap/fingerprint.h"

#include "procmap/orientations.h"

#include <gtest/gtest.h>

namespace procmap {
namespace {

Mesh Box(Vec3 min, Vec3 max) {
    Mesh mesh;
    mesh.AddBox(min, max);
    return mesh;
}

Fingerprint::Edges Distinct(int n) {
    Fingerprint::Edges edges;
    for (int i = 0; i < n; ++i) edges.push_back({static_cast<float>(i), 0, 0, 0});
    return edges;
}

TEST(Fingerprint, FaceWithoutEdgesIsEmptySymmetricAndInvariant) {
    const Mesh slab = Box({-1, -1, -1}, {1, -0.8f, 1});
    const Fingerprint top(slab, Orientations::Rotations[Orientations::Up], true);
    EXPECT_TRUE(top.Base.empty());
    EXPECT_TRUE(top.Symmetric);
    EXPECT_TRUE(top.Invariant);
    EXPECT_TRUE(Fingerprint::Compare(top.Base, Fingerprint(Mesh{}, Orientations::Rotations[0], false).Base));
}

TEST(Fingerprint, EdgesLieOnTheFaceInFaceCoordinates) {
    // A post in the +x, +z corner, full height.
    const Mesh post = Box({0.5f, -1, 0.5f}, {1, 1, 1});
    const Fingerprint forward(post, Orientations::Rotations[Orientations::Forward], false);
    ASSERT_FALSE(forward.Base.empty());
    for (const Vec4& edge : forward.Base) {
        EXPECT_GE(edge.x, 0.5f - 1e-5f);
        EXPECT_GE(edge.z, 0.5f - 1e-5f);
        // The endpoint with the larger x + y comes first.
        EXPECT_GE(edge.x + edge.y, edge.z + edge.w);
    }
    EXPECT_FALSE(forward.Symmetric);
    EXPECT_FALSE(forward.Invariant);
    // Seen from the right, the same post stands on the left half of the face.
    const Fingerprint right(post, Orientations::Rotations[Orientations::Right], false);
    EXPECT_TRUE(Fingerprint::Compare(right.Base, forward.Flipped));
}

TEST(Fingerprint, TopAndBottomReadInTheSameCoordinates) {
    const Mesh post = Box({0.5f, -1, 0.5f}, {1, 1, 1});
    const Fingerprint up(post, Orientations::Rotations[Orientations::Up], true);
    const Fingerprint down(post, Orientations::Rotations[Orientations::Down], false);
    EXPECT_TRUE(Fingerprint::Compare(up.Base, down.Base));
    EXPECT_FALSE(up.Invariant);
}

TEST(Fingerprint, MoreThanEightyPercentOfEachListMustMatch) {
    struct Case {
        int sizeA, sizeB, shared;
        bool equal;
    };
    const Case cases[] = {
        {0, 0, 0, true},    // empty faces are equal
        {0, 3, 0, false},   {3, 0, 0, false},
        {4, 4, 3, false},   // up to 4 edges all must match
        {4, 4, 4, true},    {5, 5, 4, false},  // 4 < floor(4.0) + 1
        {10, 10, 9, true},  {10, 10, 8, false},
        {10, 20, 10, false},  // all of a matches, but only half of b
    };
    for (const Case& c : cases) {
        Fingerprint::Edges a = Distinct(c.sizeA);
        Fingerprint::Edges b = Distinct(c.sizeB);
        // Move the unshared edges of b out of reach.
        for (int i = c.shared; i < c.sizeB; ++i) b[static_cast<size_t>(i)].y = 5;
        EXPECT_EQ(Fingerprint::Compare(a, b), c.equal) << c.sizeA << "/" << c.sizeB << " sharing " << c.shared;
    }
}

TEST(Fingerprint, EdgesWithinToleranceMatch) {
    const Fingerprint::Edges a{{1, 0, 0, 0}};
    EXPECT_TRUE(Fingerprint::Compare(a, {{1.0005f, 0, 0, 0}}));
    EXPECT_FALSE(Fingerprint::Compare(a, {{1.002f, 0, 0, 0}}));
}

}  // namespace
}  // namespace procmap
