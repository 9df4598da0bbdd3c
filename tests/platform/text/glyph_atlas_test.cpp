/*
 * Checks the cache that rasterises glyphs into texture pages. A test resolves a character to a
 * FontGlyph through the fixture's font chain, asks the atlas for it at a size, and gets an entry
 * with its page, UV rectangle and metrics. Texel follows that rectangle back into the page's
 * pixels, so the bitmap and the coordinates are checked together. Versions and dirty rectangles
 * tell a user of the pages what has changed, and several tests watch them across repeated, new and
 * cleared glyphs.
 */
#include "platform/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "platform/log/log.h"
#include "test_fonts.h"

namespace engine {
namespace {

class GlyphAtlasTest : public testing::Test {
protected:
    void SetUp() override {
        log::SetConsoleEnabled(false);
        fonts.Load({testing_fonts::DejaVuSans()});
        ASSERT_EQ(fonts.Size(), 1u);
    }

    FontGlyph Glyph(char32_t c) { return fonts.Resolve(c).glyph; }

    // Coverage of a glyph's texel, counted from the bitmap's top-left corner.
    static unsigned char Texel(const GlyphAtlas& atlas, const AtlasGlyph& glyph, int x, int y) {
        // The glyph must have a page: a page of -1 would turn into a huge index here.
        const AtlasPage& page = atlas.Page(static_cast<size_t>(glyph.page));
        // UVs are fractions of the page, so they are scaled back to pixels and rounded, since the
        // float product may land just under the whole number.
        const int left = static_cast<int>(std::lround(glyph.u0 * static_cast<float>(page.width)));
        const int top = static_cast<int>(std::lround(glyph.v0 * static_cast<float>(page.height)));
        // Pixels are one byte each, row after row. x or y may be -1 to look at the padding.
        return page.pixels[static_cast<size_t>((top + y) * page.width + left + x)];
    }

    FontChain fonts;
};

TEST(GlyphAtlasRasterSize, QuantisesSoAnyUiScaleUsesFewSizes) {
    struct Case {
        float size;
        int raster;
    };
    // Small sizes round to whole pixels and larger ones to coarser steps: 12.4 gives 12, but 33
    // gives 34 and 101 gives 100. Zero, negative and NaN sizes end at the minimum of 4, and 5000
    // is held at 256.
    for (const Case c : {Case{12, 12}, Case{12.4f, 12}, Case{31.6f, 32}, Case{33, 34}, Case{47, 48}, Case{100, 100},
                         Case{101, 100}, Case{0, 4}, Case{-3, 4}, Case{std::numeric_limits<float>::quiet_NaN(), 4},
                         Case{5000, 256}}) {
        EXPECT_EQ(GlyphAtlas::RasterSize(c.size), c.raster) << c.size;
    }
    std::set<int> sizes;
    // Walks about 7000 sizes from 12 to 96 pixels. Each must be within 5 percent of its raster
    // size, yet they may share no more than 45 of them.
    for (float scale = 0.5f; scale <= 4.0f; scale += 0.0005f) {
        const float size = 24 * scale;
        const int raster = GlyphAtlas::RasterSize(size);
        EXPECT_NEAR(static_cast<float>(raster) / size, 1.0f, 0.05f) << size;
        sizes.insert(raster);
    }
    EXPECT_LE(sizes.size(), 45u);
}

TEST_F(GlyphAtlasTest, RepeatedGlyphIsACacheHitThatLeavesThePagesAlone) {
    GlyphAtlas atlas(fonts);
    const FontGlyph a = Glyph(U'A');
    const AtlasGlyph& first = atlas.Get(a, 20);
    const uint64_t version = atlas.Version();
    const size_t count = atlas.GlyphCount();
    // Compares addresses: a hit returns the stored entry itself, not an equal copy.
    EXPECT_EQ(&atlas.Get(a, 20), &first);
    EXPECT_EQ(atlas.Version(), version);
    EXPECT_EQ(atlas.GlyphCount(), count);
    EXPECT_NE(&atlas.Get(a, 21), &first);  // another size is another bitmap
    EXPECT_GT(atlas.Version(), version);
}

TEST_F(GlyphAtlasTest, RasterisesCoverageWhereTheUvRectSays) {
    GlyphAtlas atlas(fonts);
    const AtlasGlyph& glyph = atlas.Get(Glyph(U'H'), 32);
    ASSERT_EQ(glyph.page, 0);
    EXPECT_GT(glyph.width, 10);
    EXPECT_GT(glyph.height, 15);
    EXPECT_LT(glyph.top, 0);  // above the baseline
    // H's left stem is solid; the texels around the bitmap are padding.
    int stem = 0;
    // Column 1 is read because the outermost column may be only partly covered by antialiasing.
    for (int y = 0; y < glyph.height; ++y) stem += Texel(atlas, glyph, 1, y) > 128;
    EXPECT_GT(stem, glyph.height * 3 / 4);
    for (int y = -1; y <= glyph.height; ++y) EXPECT_EQ(Texel(atlas, glyph, -1, y), 0);

    EXPECT_EQ(atlas.Get(Glyph(U' '), 32).page, -1);  // nothing to draw for a space
}

TEST_F(GlyphAtlasTest, MissingGlyphIsAHollowBoxOnTheBaseline) {
    GlyphAtlas atlas(fonts);
    const AtlasGlyph& box = atlas.Get(FontGlyph{}, 32);
    ASSERT_EQ(box.page, 0);
    // top is measured from the baseline with up as negative, so this puts the lower edge exactly
    // on the baseline.
    EXPECT_EQ(box.top, -box.height);
    // Half of the 32 pixel em.
    EXPECT_EQ(box.width, 16);
    EXPECT_EQ(Texel(atlas, box, 0, 0), 255);
    EXPECT_EQ(Texel(atlas, box, box.width - 1, box.height / 2), 255);
    EXPECT_EQ(Texel(atlas, box, box.width / 2, box.height - 1), 255);
    EXPECT_EQ(Texel(atlas, box, box.width / 2, box.height / 2), 0);
}

TEST_F(GlyphAtlasTest, AddsPagesWhenFullAndKeepsEarlierGlyphsInPlace) {
    log::Capture capture;
    GlyphAtlas atlas(fonts, 64);
    const AtlasGlyph& first = atlas.Get(Glyph(U'A'), 24);
    // A copy, while first stays a reference: comparing them at the end shows that neither the
    // entry nor its place changed as pages were added.
    const AtlasGlyph before = first;
    uint64_t version = atlas.Version();
    // 94 characters at 24 pixels are far more than one 64 x 64 page can hold.
    for (char32_t c = U'!'; c <= U'~'; ++c) {
        const AtlasGlyph& glyph = atlas.Get(Glyph(c), 24);
        ASSERT_GE(glyph.page, 0) << static_cast<char>(c);
        EXPECT_GE(glyph.u0, 0);
        EXPECT_LE(glyph.u1, 1);
        EXPECT_GE(glyph.v0, 0);
        EXPECT_LE(glyph.v1, 1);
        // Not strictly greater, because 'A' is already cached and adds nothing.
        EXPECT_GE(atlas.Version(), version);
        version = atlas.Version();
    }
    EXPECT_GT(atlas.PageCount(), 3u);
    EXPECT_EQ(first.page, before.page);
    EXPECT_EQ(first.u0, before.u0);
    EXPECT_EQ(first.v0, before.v0);
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(GlyphAtlasTest, DirtyRectangleCoversNewGlyphsUntilCleared) {
    GlyphAtlas atlas(fonts);
    atlas.Get(Glyph(U'A'), 20);
    // Takes 'A' out of the dirty area, so that only B and C count below.
    atlas.ClearDirty(0);
    EXPECT_TRUE(atlas.Page(0).dirty.Empty());

    const AtlasGlyph& b = atlas.Get(Glyph(U'B'), 20);
    const AtlasGlyph& c = atlas.Get(Glyph(U'C'), 20);
    AtlasRect expected;
    for (const AtlasGlyph* glyph : {&b, &c}) {
        // 1024 is the side of a default page, which turns the UVs back into pixels. Include grows
        // the rectangle to the union of both glyphs, without padding.
        expected.Include({static_cast<int>(std::lround(glyph->u0 * 1024)), static_cast<int>(std::lround(glyph->v0 * 1024)),
                          glyph->width, glyph->height});
    }
    EXPECT_EQ(atlas.Page(0).dirty, expected);
}

TEST_F(GlyphAtlasTest, GlyphTooBigForAPageIsLoggedAndSkipped) {
    log::Capture capture;
    GlyphAtlas atlas(fonts, 16);
    EXPECT_EQ(atlas.Get(Glyph(U'W'), 200).page, -1);
    EXPECT_EQ(capture.Errors().size(), 1u);
    EXPECT_EQ(atlas.Get(Glyph(U'W'), 200).page, -1);
    // The failure is remembered, so asking again every frame does not flood the log.
    EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST_F(GlyphAtlasTest, ClearDropsEverythingAndTheVersionNeverRepeats) {
    GlyphAtlas atlas(fonts);
    atlas.Get(Glyph(U'A'), 20);
    const uint64_t before = atlas.Page(0).version;
    atlas.Clear();
    EXPECT_EQ(atlas.PageCount(), 0u);
    EXPECT_EQ(atlas.GlyphCount(), 0u);
    atlas.Get(Glyph(U'A'), 20);
    // The page holds the same glyph again, but its version must still differ, or a user comparing
    // versions would keep the old texture.
    EXPECT_GT(atlas.Page(0).version, before);
}

}  // namespace
}  // namespace engine
