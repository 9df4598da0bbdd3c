/*
 * Checks where UI rectangles land on screen, in pixels from the bottom-left corner. The tests
 * build elements under the fixture's canvas, vary screen size, scale, anchors, pivot or transform,
 * and compare worldRect() with a rectangle worked out by hand. ui->Layout() runs a layout without
 * stepping the world; where worldRect() is read straight after a setter, the new value must show
 * without that call.
 */
#include "ui_fixture.h"

#include <functional>

using namespace engine;
using engine::testing::Place;
using engine::testing::UiFixture;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

struct LayoutCase {
    const char* name;
    Place place;
    std::function<Rect(float w, float h)> expected;  // screen pixels, bottom-left origin
};

// The size delta adds to the span between the anchors, and the position places the pivot relative
// to them. With margins at 800 × 600, the width is 800 - 20 = 780 and the central pivot splits the
// 20, so x is 10. For the off-centre pivot, 0.25 of the 40 px width lies left of w / 2 + 10, and
// 0.75 of the height lies below h / 2.
const LayoutCase kLayoutCases[] = {
    {"stretched over the canvas", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
     [](float w, float h) { return Rect{0, 0, w, h}; }},
    {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
     [](float w, float h) { return Rect{10, 20, w - 20, h - 40}; }},
    {"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
     [](float w, float h) { return Rect{w - 110, h - 60, 100, 50}; }},
    {"bottom-left by its own corner", {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 50}},
     [](float, float) { return Rect{5, 5, 50, 50}; }},
    {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}},
     [](float w, float h) { return Rect{w / 2 - 50, h / 2 - 50, 100, 100}; }},
    {"bar along the top", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}},
     [](float w, float h) { return Rect{0, h - 80, w, 80}; }},
    {"pivot off centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {10, 0}, {40, 40}},
     [](float w, float h) { return Rect{w / 2 + 10 - 10, h / 2 - 30, 40, 40}; }},
};

using LayoutTest = UiFixture;

TEST_F(LayoutTest, AnchorsAndPivotFollowTheCanvasSize) {
    // The elements are made once and kept through the size changes, so the later sizes prove that
    // layout recomputes them.
    std::vector<std::pair<const LayoutCase*, RectTransform*>> elements;
    for (const LayoutCase& c : kLayoutCases) elements.emplace_back(&c, Element(c.name, c.place)->GetComponent<RectTransform>());

    for (auto [w, h] : {std::pair{800, 600}, {1280, 720}, {1080, 1920}}) {
        Screen::SetSize(w, h);
        ui->Layout();
        for (auto [c, rt] : elements) {
            ExpectRect(rt->worldRect(), c->expected(static_cast<float>(w), static_cast<float>(h)),
                       std::string(c->name) + " at " + std::to_string(w) + "x" + std::to_string(h));
        }
    }
}

TEST_F(LayoutTest, NestedRectanglesUseTheirParentsRectangle) {
    GameObject* panel = Element("Panel", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
    // The anchors span half the panel's 200 px width and its full height; with no size delta that
    // leaves 100 × 100.
    GameObject* fill = Element("Fill", {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}}, panel);
    ui->Layout();
    ExpectRect(fill->GetComponent<RectTransform>()->worldRect(), {100, 100, 100, 100}, "left half of the panel");
}

struct ScalerCase {
    ScaleMode mode;
    ScreenMatchMode match;
    float matchWidthOrHeight;
    int width, height;
    float expected;
};

TEST_F(LayoutTest, ScalerSetsTheScaleFactorFromTheScreen) {
    // A 1600 × 600 screen against the 800 × 600 reference gives a width ratio of 2 and a height
    // ratio of 1. Matching takes the width at 0, the height at 1 and the geometric mean at 0.5;
    // Expand takes the smaller ratio and Shrink the larger.
    const ScalerCase cases[] = {
        {ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1600, 1200, 1.5f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1600, 600, 2},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, 1600, 600, 1},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1600, 600, std::sqrt(2.0f)},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 1600, 600, 1},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, 1600, 600, 2},
    };
    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->SetScaleFactor(1.5f);
    scaler->SetReferenceResolution({800, 600});
    RectTransform* box = Element("Box", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {100, 50}})->GetComponent<RectTransform>();
    // The rows share one scaler and one box, so each sets mode, match and weight afresh. At scale
    // 2 the box's left edge is 800 + (10 - 50) * 2 = 720.
    for (const ScalerCase& c : cases) {
        scaler->SetUiScaleMode(c.mode);
        scaler->SetScreenMatchMode(c.match);
        scaler->SetMatchWidthOrHeight(c.matchWidthOrHeight);
        Screen::SetSize(c.width, c.height);
        ui->Layout();
        const float s = c.expected;
        EXPECT_NEAR(canvas->scaleFactor(), s, 1e-4f);
        // Canvas units scale to pixels around the screen centre.
        ExpectRect(box->worldRect(), {c.width / 2.0f + (10 - 50) * s, c.height / 2.0f - 25 * s, 100 * s, 50 * s},
                   "box at scale " + std::to_string(s));
    }
}

TEST_F(LayoutTest, ANestedCanvasIsPartOfItsRoot) {
    canvas->SetScaleFactor(2);
    GameObject* inner = Element("Inner", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 100}});
    // No factor is set on the nested canvas, yet it must report the root's 2.
    Canvas* nested = inner->AddComponent<Canvas>();
    RectTransform* box = Element("Box", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, inner)->GetComponent<RectTransform>();
    ui->Layout();
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), canvas);
    EXPECT_FLOAT_EQ(nested->scaleFactor(), 2);
    ExpectRect(box->worldRect(), {20, 20, 200, 200}, "laid out inside the root canvas");
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    canvas->SetScaleFactor(2);
    RectTransform* rt = Element("Box", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}})->GetComponent<RectTransform>();
    ui->Layout();
    ExpectRect(rt->worldRect(), {20, 20, 100, 100}, "placed");

    // World units are pixels; the anchored position is in canvas units.
    Vec3 p = rt->transform().position();
    // The pivot is the bottom-left corner, so the transform sits at (20, 20). Moving it by 20 and
    // 40 px is 10 and 20 units at scale 2, which takes the anchored position from (10, 10) to (20,
    // 30), readable before the next layout.
    rt->transform().SetPosition({p.x + 20, p.y + 40, 7});
    EXPECT_NEAR(rt->anchoredPosition().x, 20, 1e-4f);
    EXPECT_NEAR(rt->anchoredPosition().y, 30, 1e-4f);
    ui->Layout();
    ExpectRect(rt->worldRect(), {40, 60, 100, 100}, "moved");
    EXPECT_FLOAT_EQ(rt->transform().position().z, 7);  // depth is the transform's own

    // A new anchored position wins over an earlier move of the transform.
    rt->transform().SetLocalPosition({0, 0, 0});
    rt->SetAnchoredPosition({5, 5});
    ExpectRect(rt->worldRect(), {10, 10, 100, 100}, "set again");
}

TEST_F(LayoutTest, ReparentingKeepsTheScreenRectangle) {
    GameObject* panel = Element("Panel", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {300, 300}});
    RectTransform* rt = Element("Box", {{0, 0}, {0, 0}, {0, 0}, {30, 40}, {50, 50}})->GetComponent<RectTransform>();
    ui->Layout();
    const Rect before = rt->worldRect();
    // Passing true keeps the world placement, so the anchored position has to absorb the new
    // parent: the panel's left edge is at 800 - 300 = 500.
    rt->transform().SetParent(&panel->transform(), true);
    ui->Layout();
    ExpectRect(rt->worldRect(), before, "after re-parenting");
    EXPECT_NEAR(rt->anchoredPosition().x, 30 - 500, 1e-3f);  // now from the panel's bottom-left corner
}

TEST_F(LayoutTest, PivotChangeMovesTheRectangleAroundThePivotPoint) {
    RectTransform* rt = Element("Box", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}})->GetComponent<RectTransform>();
    // The anchored position stays zero, so the pivot stays at the screen centre and the
    // rectangle's corner moves there from (350, 250).
    rt->SetPivot({0, 0});
    ExpectRect(rt->worldRect(), {400, 300, 100, 100}, "pivot at the bottom-left corner");
}

TEST_F(LayoutTest, RotationAndScaleOfTheTransformApply) {
    RectTransform* rt = Element("Bar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}})->GetComponent<RectTransform>();
    rt->transform().SetLocalEulerAngles({0, 0, 90});
    rt->transform().SetLocalScale({1.5f, 1, 1});
    ui->Layout();
    // The scale acts along the bar's own x axis, so 200 * 1.5 = 300 becomes the height after the
    // turn. An unturned bar would contain (460, 300) and miss (440, 440), so the points below tell
    // the two apart.
    ExpectRect(rt->worldRect(), {350, 150, 100, 300}, "turned a quarter and stretched along its length");
    EXPECT_TRUE(rt->ContainsWorldPoint({440, 440}));
    EXPECT_FALSE(rt->ContainsWorldPoint({460, 300}));
    EXPECT_FALSE(rt->ContainsWorldPoint({400, 460}));
    // The point is 150 px above the centre; undoing the turn and the 1.5 scale gives 100, half the
    // unscaled width.
    const auto local = rt->WorldToLocal({400, 450});
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 100, 1e-3f);  // the far end of the bar
}

TEST_F(LayoutTest, SteadyLayoutLeavesTransformVersionsAlone) {
    GameObject* go = Element("Box", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {3, 4}, {-10, -10}});
    Frame();
    // Taken after one frame, because the first layout may still write to the transforms; later
    // ones with nothing changed must not.
    const uint64_t version = go->transform().Version();
    const uint64_t canvasVersion = canvas->transform().Version();
    Frame();
    Frame();
    EXPECT_EQ(go->transform().Version(), version);
    EXPECT_EQ(canvas->transform().Version(), canvasVersion);
}

}  // namespace
