/*
 * Checks that SkylinePacker places rectangles inside its page without overlap, fills the page well
 * and refuses what can't fit. The first test feeds it a repeatable stream of small rectangles and
 * compares every accepted one with those before it.
 */
#include "platform/text/skyline_packer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct Placed {
    int x, y, w, h;
    // Edges are half-open: a rectangle at x 0 with width 4 only touches one at x 4.
    bool Overlaps(const Placed& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

TEST(SkylinePacker, PlacesMixedRectanglesInsideThePageWithoutOverlapUntilFull) {
    constexpr int kSize = 128;
    SkylinePacker packer(kSize, kSize);
    std::vector<Placed> placed;
    // A fixed seed and wrapping unsigned arithmetic give the same rectangles on each run.
    unsigned seed = 7;
    int area = 0;
    for (int i = 0; i < 400; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Widths run from 3 to 19 and heights from 5 to 17.
        const int w = 3 + static_cast<int>(seed >> 16) % 17, h = 5 + static_cast<int>(seed >> 8) % 13;
        const auto spot = packer.Insert(w, h);
        // A refusal is expected once space runs short; a smaller rectangle may still fit later.
        if (!spot) continue;
        const Placed rect{spot->x, spot->y, w, h};
        EXPECT_GE(rect.x, 0);
        EXPECT_GE(rect.y, 0);
        EXPECT_LE(rect.x + w, kSize);
        EXPECT_LE(rect.y + h, kSize);
        for (const Placed& other : placed) ASSERT_FALSE(rect.Overlaps(other)) << "rectangle " << i;
        placed.push_back(rect);
        area += w * h;
    }
    // Glyph-like rectangles should fill most of the page before it refuses them.
    EXPECT_GT(area, kSize * kSize * 7 / 10);
    EXPECT_FALSE(packer.Insert(kSize / 2, kSize / 2));
}

TEST(SkylinePacker, RefusesWhatCannotFit) {
    SkylinePacker packer(32, 32);
    EXPECT_FALSE(packer.Insert(33, 1));
    EXPECT_FALSE(packer.Insert(1, 33));
    EXPECT_FALSE(packer.Insert(0, 4));
    // An exact fit is accepted and leaves no room, not even for 1 x 1.
    ASSERT_TRUE(packer.Insert(32, 32));
    EXPECT_FALSE(packer.Insert(1, 1));
}

}  // namespace
}  // namespace engine
