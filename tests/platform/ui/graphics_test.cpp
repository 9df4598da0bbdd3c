/*
 * Checks the quads that images and labels put into the UI batch after a frame. Elements are placed
 * with y up from the bottom-left, while quad corners are screen pixels from the top-left, so a box
 * at y 100 to 200 on the 600 pixel high screen shows up at 400 to 500. Corner 0 is the top-left
 * and corner 2 the bottom-right. The label tests also count layouts to see which changes lead to a
 * new one.
 */
#include "platform/ui/text.h"
#include "ui_fixture.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using engine::testing::Place;
using engine::testing::UiFixture;

namespace {

// Puts the bottom-left corner of a w by h box at x, y, counted from the bottom-left of its parent.
Place Area(float x, float y, float w, float h) { return {{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}}; }

// Shoelace formula: the cross products of neighbouring corners add up to twice the signed area,
// and the absolute value makes the winding irrelevant. A 2 by 1 rectangle at the origin sums to 0
// + 2 + 2 + 0 = 4, so its area is 2.
float Area(const UiQuad& q) {
    float twice = 0;
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 a = q.corners[i], b = q.corners[(i + 1) % 4];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

// Plain opaque white in spite of the name, as every byte is 255; the tests need its size and
// identity, not a pattern.
std::unique_ptr<Texture> Checker(int w, int h) {
    return std::make_unique<Texture>(w, h, PixelFormat::RGBA8, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255));
}

class ImageTest : public UiFixture {
protected:
    ImageTest() { image = Box("Image", Area(100, 100, 200, 100))->GetComponent<Image>(); }
    // Hands out the batch's list by reference; a test that has to keep quads over another frame
    // copies them.
    const std::vector<UiQuad>& Draw() {
        Frame();
        return ui->batch().quads();
    }
    Image* image;
};

// The box is 200 by 100, so a quarter of it horizontally is 50 pixels: x 100 to 150 from origin 0,
// or 250 to 300 from origin 1. The uvs are cut by the same share, so the image is cropped and not
// squeezed. Vertical origin 0 is the bottom.
TEST_F(ImageTest, BarFillsShowAPartOfTheImage) {
    const struct {
        FillMethod method;
        int origin;
        float amount;
        Vec2 topLeft, bottomRight;  // screen pixels, top-left origin
        Vec2 uvTopLeft, uvBottomRight;
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {100, 400}, {150, 500}, {0, 0}, {0.25f, 1}},
        {FillMethod::Horizontal, 1, 0.25f, {250, 400}, {300, 500}, {0.75f, 0}, {1, 1}},
        {FillMethod::Vertical, 0, 0.5f, {100, 450}, {300, 500}, {0, 0.5f}, {1, 1}},
        {FillMethod::Vertical, 1, 0.5f, {100, 400}, {300, 450}, {0, 0}, {1, 0.5f}},
    };
    image->SetType(ImageType::Filled);
    for (const auto& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        const auto& quads = Draw();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].corners[0], c.topLeft);
        EXPECT_EQ(quads[0].corners[2], c.bottomRight);
        EXPECT_EQ(quads[0].uvs[0], c.uvTopLeft);
        EXPECT_EQ(quads[0].uvs[2], c.uvBottomRight);
    }
    // An empty bar gives no quad at all, not one of zero width.
    image->SetFillAmount(0);
    EXPECT_TRUE(Draw().empty());
}

TEST_F(ImageTest, RadialFillSweepsFromItsOrigin) {
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Radial360);
    for (float amount : {0.125f, 0.25f, 0.625f, 1.0f}) {
        image->SetFillAmount(amount);
        float area = 0;
        // Adds up however many quads the sweep is split into: 0.625 of 200 by 100 has to cover
        // 12500 square pixels.
        for (const UiQuad& q : Draw()) area += Area(q);
        EXPECT_NEAR(area, amount * 200 * 100, 1e-2f) << amount;
    }
    // From the bottom, clockwise: the first quarter is the bottom-left one.
    image->SetFillAmount(0.25f);
    // The centre of the box is at 200, 450 on screen, so this quarter lies left of 200 and below
    // 450, where y is larger.
    for (const UiQuad& q : Draw()) {
        for (Vec2 c : q.corners) {
            EXPECT_LE(c.x, 200);
            EXPECT_GE(c.y, 450);
        }
    }
}

TEST_F(ImageTest, SlicedKeepsItsBorders) {
    auto tex = Checker(30, 30);
    // The image gets a bare pointer while tex keeps ownership, so tex has to live through the
    // draws.
    image->SetTexture(tex.get());
    image->SetType(ImageType::Sliced);
    image->SetBorder({10, 10, 10, 10});
    auto quads = Draw();
    // Three rows of three, starting at the top-left. The first is a 10 pixel corner whose uv ends
    // at 10 / 30, and quad 4, the centre, ends 10 pixels short of the right and bottom edges.
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(quads[0].corners[0], (Vec2{100, 400}));
    EXPECT_EQ(quads[0].corners[2], (Vec2{110, 410}));
    EXPECT_NEAR(quads[0].uvs[2].x, 1.0f / 3, 1e-6f);
    EXPECT_EQ(quads[4].corners[2], (Vec2{290, 490}));  // the centre stretches

    image->rectTransform().SetSizeDelta({12, 100});  // narrower than both borders
    // Two borders of 10 do not fit into 12, so both shrink by 12 / 20 to 6 pixels.
    quads = Draw();
    EXPECT_EQ(quads.size(), 6u) << "no middle column left";
    EXPECT_FLOAT_EQ(quads[0].corners[2].x - quads[0].corners[0].x, 6);
}

TEST_F(ImageTest, PreserveAspectFitsTheSprite) {
    auto tex = Checker(40, 20);
    image->SetTexture(tex.get());
    // A 40 by 20 sprite fits into 100 by 100 at a scale of 2.5, which makes it 100 by 50.
    image->rectTransform().SetSizeDelta({100, 100});
    image->SetPreserveAspect(true);
    const auto& quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    // Half as tall, kept at the pivot's side (the bottom here).
    EXPECT_EQ(quads[0].corners[0], (Vec2{100, 450}));
    EXPECT_EQ(quads[0].corners[2], (Vec2{200, 500}));
    EXPECT_EQ(quads[0].texture, tex.get());
}

TEST_F(ImageTest, AMissingSpriteIsReportedAndDrawsPlain) {
    log::Capture cap;
    image->SetSprite("Sprites/NoSuchSprite");
    const auto& quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, nullptr);
    EXPECT_FALSE(cap.Errors().empty());
}

// --- labels ---------------------------------------------------------------

class LabelTest : public UiFixture {
protected:
    LabelTest() {
        // An element without an image, so the batch holds nothing but glyph quads.
        GameObject* go = Element("Label", Area(100, 100, 400, 60));
        label = go->AddComponent<Text>();
        label->SetFontSize(20);
        label->SetColor({0, 1, 0, 1});
    }
    // Returns a copy, so that quads from before a change can be compared with later ones.
    std::vector<UiQuad> Glyphs() {
        Frame();
        return ui->batch().quads();
    }
    Text* label;
};

TEST_F(LabelTest, CjkTextDrawsGlyphsFromTheAtlasInsideItsRectangle) {
    label->SetText("日本語のテキスト");
    const auto quads = Glyphs();
    // One quad for each of the eight characters. The label covers x 100 to 500 and, counted from
    // the top, y 440 to 500, which are the bounds below.
    ASSERT_EQ(quads.size(), 8u);
    for (const UiQuad& q : quads) {
        ASSERT_NE(q.texture, nullptr);
        EXPECT_EQ(q.texture->format(), PixelFormat::R8);
        EXPECT_EQ(q.color, (Color{0, 1, 0, 1}));
        EXPECT_GE(q.corners[0].x, 100);
        EXPECT_LE(q.corners[2].x, 500);
        EXPECT_GE(q.corners[0].y, 440);
        EXPECT_LE(q.corners[2].y, 500);
    }
    // The rasterised glyphs reached the texture the renderer uploads.
    const auto& pixels = quads[0].texture->pixels();
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](uint8_t p) { return p > 0; }));
}

TEST_F(LabelTest, AlignmentPlacesTheText) {
    label->SetText("Ok");
    label->SetAlignment(TextAnchor::UpperLeft);
    const float left = Glyphs().front().corners[0].x;
    label->SetAlignment(TextAnchor::LowerRight);
    const auto quads = Glyphs();
    // The label's sides are at x 100 and 500 and its bottom is at y 500; the margins leave room
    // for a gap between a glyph and the edge.
    EXPECT_LT(left, 110);
    EXPECT_GT(quads.back().corners[2].x, 480);
    EXPECT_GT(quads.back().corners[2].y, 490);
}

// The count runs on through the whole test, so each expectation tells whether the frames since the
// one before it caused a new layout.
TEST_F(LabelTest, LayoutIsKeptUntilItsShapeChanges) {
    label->SetText("Health 100");
    Glyphs();
    Glyphs();
    EXPECT_EQ(label->layoutCount(), 1);

    label->rectTransform().SetAnchoredPosition({150, 200});
    label->SetColor(Color::Red());
    label->SetText("Health 100");
    Glyphs();
    EXPECT_EQ(label->layoutCount(), 1) << "moving, recolouring or setting the same text";

    label->SetText("Health 99");
    Glyphs();
    EXPECT_EQ(label->layoutCount(), 2);
    label->rectTransform().SetSizeDelta({300, 60});
    Glyphs();
    EXPECT_EQ(label->layoutCount(), 3);

    // A scaled canvas lays the text out again at its on-screen size.
    const auto before = Glyphs();
    canvas->SetScaleFactor(2);
    const auto after = Glyphs();
    EXPECT_EQ(label->layoutCount(), 4);
    const auto height = [](const UiQuad& q) { return q.corners[2].y - q.corners[0].y; };
    // Quads are in screen pixels, so a scale of 2 gives glyphs about twice as tall, here within 2
    // pixels.
    EXPECT_NEAR(height(after[0]), 2 * height(before[0]), 2);
}

TEST_F(LabelTest, NewFontsLayEverythingOutAgain) {
    label->SetText("Text");
    Glyphs();
    log::Capture cap;
    // The text stays the same, so the second layout comes from the change of fonts alone.
    ui->fonts().SetFontPaths({"/no/such/font.ttf"});
    const auto quads = Glyphs();
    EXPECT_EQ(label->layoutCount(), 2);
    EXPECT_FALSE(cap.Errors().empty());
    EXPECT_EQ(quads.size(), 4u) << "missing glyphs still draw as boxes";
}

}  // namespace
