// CPU textures: PNG loading and its failures, pixel updates and versions.

#include "platform/log/log.h"
#include "platform/render/texture.h"
#include "platform/scene/resources.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class TextureTest : public ::testing::Test {
protected:
    // Load resolves names below this root, so it is set again before each test's body.
    void SetUp() override { Resources::SetRoot(SHOOTER_TEST_DATA_DIR "/data"); }
};

TEST_F(TextureTest, LoadsPngResourcesTopRowFirst) {
    Ref<Texture> t = Texture::Load("Textures/Tiny");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->format(), PixelFormat::RGBA8);
    EXPECT_TRUE(t->mipmaps);
    // A row is 2 texels of 4 bytes, 8 in all: offset 0 is the left texel of the top row, red, and
    // offset 8 the left texel of the row below, blue.
    const auto& p = t->pixels();
    EXPECT_EQ(std::vector<uint8_t>(p.begin(), p.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<uint8_t>(p.begin() + 8, p.begin() + 12), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(Texture::Load("textures/TINY").get(), t.get());
}

TEST_F(TextureTest, MissingAndCorruptImagesAreAbsentAndReportedOnce) {
    log::Capture cap;
    EXPECT_FALSE(Texture::Load("Textures/Corrupt"));
    EXPECT_FALSE(Texture::Load("Textures/Nowhere"));
    EXPECT_FALSE(Texture::Load("Textures/Corrupt"));
    EXPECT_FALSE(Texture::Load("Textures/Nowhere"));
    // Four loads failed but only two paths are at fault, so a repeated failure stays silent. The
    // count comes before FromPngFile, whose own failure is not part of it.
    ASSERT_EQ(cap.Errors().size(), 2u);
    EXPECT_TRUE(cap.Contains("cannot read"));
    EXPECT_TRUE(cap.Contains("Corrupt.png"));
    EXPECT_TRUE(cap.Contains("no PNG at resource path 'Textures/Nowhere'"));
    EXPECT_EQ(Texture::FromPngFile("/nonexistent/file.png"), nullptr);
}

TEST_F(TextureTest, UpdatesChangeTheVersionAndStayInside) {
    Texture t(4, 2, PixelFormat::R8, std::vector<uint8_t>(8, 0), "page");
    const uint64_t v0 = t.version();
    const uint8_t block[] = {1, 2, 3, 4};
    // With a width of 4, the 2x2 block at x 1, y 0 lands in bytes 1, 2 and 5, 6; the others keep
    // their zeros.
    t.UpdateRegion(1, 0, 2, 2, block);
    EXPECT_EQ(t.pixels(), (std::vector<uint8_t>{0, 1, 2, 0, 0, 3, 4, 0}));
    EXPECT_GT(t.version(), v0);

    log::Capture cap;
    // Texel (3, 1) is byte 1 * 4 + 3 = 7 and takes block[0].
    t.UpdateRegion(3, 1, 2, 2, block);  // only its top-left texel fits
    EXPECT_EQ(t.pixels()[7], 1);
    EXPECT_TRUE(cap.Contains("does not fit 4x2"));

    const uint64_t v1 = t.version();
    // A 2x2 R8 image needs 4 bytes, so this call is refused and leaves both the size and the
    // version alone.
    t.SetPixels(2, 2, {1, 2, 3});  // one byte short
    EXPECT_EQ(t.width(), 4);
    EXPECT_EQ(t.version(), v1);
    t.SetPixels(2, 2, {1, 2, 3, 4});
    EXPECT_EQ(t.width(), 2);
    EXPECT_GT(t.version(), v1);
}

TEST_F(TextureTest, AWrongPixelCountStartsTransparent) {
    log::Capture cap;
    Texture t(2, 2, PixelFormat::RGBA8, {1, 2, 3}, "short");
    // 2 x 2 texels of 4 bytes make 16; the 3 bytes given are dropped, not padded.
    EXPECT_EQ(t.pixels(), std::vector<uint8_t>(16, 0));
    EXPECT_TRUE(cap.Contains("Texture 'short'"));
}

}  // namespace
}  // namespace engine
