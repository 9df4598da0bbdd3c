// Editable touch controls: handle drags, the stored layout and what happens
// to a layout that cannot be used.

#include "hud/ui_position_element.h"

#include "platform/prefs/prefs.h"
#include "hud_fixture.h"

#include <fmt/format.h>

using namespace engine;
using engine::testing::Finger;
using engine::testing::kScreenHeight;
using engine::testing::kScreenWidth;
using engine::testing::UiFixture;

namespace {

// --- handle drags ----------------------------------------------------------------

// One control of 100 × 80 units in the middle of a canvas of scale 2.
class Handles : public UiFixture {
protected:
    Handles() {
        // At scale 2 one canvas unit covers two screen pixels, so a handle moved by 10 pixels
        // changes the size by 5 units.
        canvas->SetScaleFactor(2);
        Frame();
        GameObject* go = Element("Control", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 80}});
        element = go->AddComponent<UiPositionElement>();
        element->Name = "Control";
        rect = go->GetComponent<RectTransform>();
    }
    // Takes the handle as a pointer to member, so one table can drive all five moves. The start
    // and end calls must bracket the move: the pivot is expected to be back only once the drag has
    // ended.
    void Drag(void (UiPositionElement::*move)(Vec2), Vec2 pixels) {
        element->OnStartDrag();
        (element->*move)(pixels);
        element->OnEndDrag();
    }
    FreshSettings settings{TestFolder("handles-")};
    UiPositionElement* element = nullptr;
    RectTransform* rect = nullptr;
};

// Expected rects are in screen pixels with y growing upwards. Raising the top by 10 turns a height
// of 160 into 170 and leaves y alone; lowering the bottom by 10 gives the same height but takes 10
// off y. The last three rows go past a limit: kMinSide is in canvas units and so doubles to
// pixels, a side stops at the screen edge, and a whole control stops there with its size intact.
TEST_F(Handles, AnEdgeFollowsTheFingerAndTheOppositeEdgeStays) {
    const Rect before = rect->worldRect();  // 200 × 160 pixels
    const struct {
        const char* handle;
        void (UiPositionElement::*move)(Vec2);
        Vec2 drag;
        Rect after;
    } cases[] = {
        {"top, up 10", &UiPositionElement::MoveTopSide, {0, 10},
         {before.x, before.y, before.width, before.height + 10}},
        {"bottom, down 10", &UiPositionElement::MoveBottomSide, {0, -10},
         {before.x, before.y - 10, before.width, before.height + 10}},
        {"left, left 10", &UiPositionElement::MoveLeftSide, {-10, 0},
         {before.x - 10, before.y, before.width + 10, before.height}},
        {"right, right 10", &UiPositionElement::MoveRightSide, {10, 0},
         {before.x, before.y, before.width + 10, before.height}},
        {"centre, by (30, -20)", &UiPositionElement::MoveCenter, {30, -20},
         {before.x + 30, before.y - 20, before.width, before.height}},
        {"top, down past the bottom", &UiPositionElement::MoveTopSide, {0, -1000},
         {before.x, before.y, before.width, 2 * HudLayout::kMinSide}},
        {"right, off the screen", &UiPositionElement::MoveRightSide, {5000, 0},
         {before.x, before.y, kScreenWidth - before.x, before.height}},
        {"centre, off the screen", &UiPositionElement::MoveCenter, {0, 5000},
         {before.x, kScreenHeight - before.height, before.width, before.height}},
    };
    const Vec2 anchored = rect->anchoredPosition(), size = rect->sizeDelta();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handle);
        Drag(c.move, c.drag);
        const Rect r = rect->worldRect();
        EXPECT_NEAR(r.x, c.after.x, 1e-3f);
        EXPECT_NEAR(r.y, c.after.y, 1e-3f);
        EXPECT_NEAR(r.width, c.after.width, 1e-3f);
        EXPECT_NEAR(r.height, c.after.height, 1e-3f);
        EXPECT_EQ(rect->pivot(), (Vec2{0.5f, 0.5f})) << "the pivot is back after the drag";
        // Undo the drag, since each row is computed from the same starting rect. The pivot is not
        // put back here: the next row relies on the drag having restored it.
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(anchored);
    }
}

// Saving writes one record per control without merging names, while loading looks a control up by
// name. The sizes are stored as 100 × 80 and then 60 × 60, both reach the first control, and the
// later one wins. The twin keeps its 60 × 60 because no record reaches it.
TEST_F(Handles, TwoControlsOfOneNameSaveTwiceAndLoadIntoTheFirst) {
    GameObject* twin = Element("Twin", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {60, 60}});
    auto* second = twin->AddComponent<UiPositionElement>();
    second->Name = "Control";
    UiPositionElement::SavePositions();
    EXPECT_EQ(ReadHudLayout(Prefs::Get().GetString(UiPositionElement::kPrefsKey)).layout->items.size(), 2u);
    UiPositionElement::LoadPositions();
    EXPECT_EQ(rect->sizeDelta(), (Vec2{60, 60})) << "the second record lands on the first control too";
    EXPECT_EQ(twin->GetComponent<RectTransform>()->sizeDelta(), (Vec2{60, 60}));
}

TEST_F(Handles, EnablingAgainNeverSubscribesTwice) {
    GameObject* handle = Element("Top", {}, &element->gameObject());
    element->TopButton = handle->AddComponent<LongPressButton>();
    for (int i = 0; i < 5; ++i) {
        element->gameObject().SetActive(false);
        element->gameObject().SetActive(true);
    }
    const float height = rect->rect().height;
    // The delta is in pixels: 20 at scale 2 is 10 units. Had each of the five enables added
    // another handler, this one event would have moved the edge several times over.
    element->TopButton->OnDragActionMouseDelta({0, 20});
    EXPECT_FLOAT_EQ(rect->rect().height, height + 10) << "one move per drag event";
    element->gameObject().SetActive(false);
    EXPECT_FALSE(element->TopButton->OnDragActionMouseDelta) << "a hidden control leaves its handles alone";
}

// --- the stored layout, on the real HUD -----------------------------------------------------

class Layout : public HudFixture {
protected:
    // Looked up through the panel on each call, so it still finds the right control after Spawn
    // has built a new HUD.
    UiPositionElement& Fire() { return *panel->FireButton->GetComponent<UiPositionElement>(); }
    Rect FireRect() { return ScreenRect("TouchControls/FireButton"); }
};

TEST_F(Layout, AControlDraggedInEditModeStaysWhereItWasLeft) {
    ASSERT_NE(panel, nullptr);
    const Rect templateRect = FireRect();
    Fire().SetActive(true);
    const Vec2 from = templateRect.center();
    // The finger lands on the middle, so the centre handle takes the drag. The positions are
    // offsets from that first point, not steps to add up: the control ends 200 left and 100 up,
    // and the release repeats the last position so that lifting adds no movement.
    Frame({Finger(0, from)});
    Frame({Finger(0, from + Vec2{-60, 0})});
    Frame({Finger(0, from + Vec2{-200, 100})});
    Frame({Finger(0, from + Vec2{-200, 100}, false)});
    const Rect dragged = FireRect();
    EXPECT_NEAR(dragged.x, templateRect.x - 200, 1) << "the centre handle moves the whole control";
    EXPECT_NEAR(dragged.y, templateRect.y + 100, 1);
    EXPECT_FALSE(panel->FireButton->isPressed) << "in edit mode a press moves the button, it does not fire";

    UiPositionElement::SavePositions();
    // Moved again but not saved, so the dragged rect can return only by being read from the stored
    // layout.
    Fire().MoveCenter({300, 0});
    panel->gameObject().SetActive(false);
    panel->gameObject().SetActive(true);
    EXPECT_EQ(FireRect(), dragged) << "enabled again: the saved place";
    Spawn();
    EXPECT_EQ(FireRect(), dragged) << "a new HUD, as after a restart";
}

TEST_F(Layout, TheControlsOpacityAndSizeAreKeptWithTheLayout) {
    ASSERT_NE(panel, nullptr);
    const Rect templateRect = FireRect();
    UiPositionElement::Style().opacity = 0.5f;
    UiPositionElement::SetControlsSize(1.25f);
    Frame();
    EXPECT_NEAR(FireRect().width, templateRect.width * 1.25f, 1e-3f);
    EXPECT_NEAR(FireRect().center().x, templateRect.center().x, 1e-3f) << "grown about its centre";
    EXPECT_FLOAT_EQ(ScreenRect("TouchControls/PositionJoystick").width, kScreenWidth * 0.45f) << "areas keep theirs";
    UiPositionElement::SavePositions();

    // The style is static and outlives a HUD, so it is reset here; otherwise the values checked
    // after Spawn could be left over from above instead of read back.
    UiPositionElement::Style() = {};
    Spawn();
    EXPECT_EQ(UiPositionElement::Style(), (TouchControlsStyle{0.5f, 1.25f}));
    EXPECT_NEAR(FireRect().width, templateRect.width * 1.25f, 1e-3f);
    EXPECT_FLOAT_EQ(panel->TouchControls->alpha(), 0.5f);
}

TEST_F(Layout, AnUnusableLayoutIsReportedAndTheDefaultsComeBack) {
    ASSERT_NE(panel, nullptr);
    const Rect templateRect = FireRect();
    // The arguments are pasted in as raw JSON, so a row can hold a value of the wrong type.
    // Doubled braces are fmt's escape for a literal one; a single pair takes the fragment.
    auto fire = [](std::string position, std::string scale) {
        return fmt::format(R"({{"items": [{{"Name": "Fire", "Position": {}, "Scale": {}}}], "version": 1}})", position,
                           scale);
    };
    const struct {
        const char* what;
        std::string stored;
    } cases[] = {
        {"not JSON", "{\"items\": [ "},
        {"a foreign document", R"({"volume": 3})"},
        {"items that are not records", R"({"items": [7]})"},
        {"a name that is not text", R"({"items": [{"Name": 3, "Position": {"x": 0, "y": 0, "z": 0}}]})"},
        {"a number that is text", fire(R"({"x": "left", "y": 0, "z": 0})", R"({"x": 100, "y": 100})")},
        {"a newer version", R"({"items": [], "version": 2})"},
        {"an opacity past its range", R"({"items": [], "opacity": 0, "size": 1, "version": 1})"},
        {"a control off the screen", fire(R"({"x": 3000, "y": 150, "z": 0})", R"({"x": 170, "y": 170})")},
        {"a control too small to press", fire(R"({"x": -130, "y": 150, "z": 0})", R"({"x": 4, "y": 4})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from a displaced control and an empty log, so a report left by the row
        // before cannot satisfy the checks.
        Fire().MoveCenter({-100, 0});
        log.Clear();
        Prefs::Get().SetString(UiPositionElement::kPrefsKey, c.stored);
        Spawn();
        EXPECT_TRUE(log.Contains("HUD layout:")) << "reported";
        EXPECT_FALSE(Prefs::Get().HasKey(UiPositionElement::kPrefsKey)) << "and dropped";
        EXPECT_EQ(FireRect(), templateRect) << "the default place";
        EXPECT_EQ(UiPositionElement::Style(), TouchControlsStyle{});
    }
}

// An unknown name skips just its own record: Ghost comes first, yet the Fire record after it is
// still applied. The document also has no version, which is accepted, while version 2 in the test
// above is refused.
TEST_F(Layout, ARecordOfNoControlIsSkipped) {
    ASSERT_NE(panel, nullptr);
    Prefs::Get().SetString(UiPositionElement::kPrefsKey,
                           R"({"items": [{"Name": "Ghost", "Position": {"x": 0, "y": 0, "z": 0},
                                           "Scale": {"x": 50, "y": 50}},
                                          {"Name": "Fire", "Position": {"x": -200, "y": 200, "z": 0},
                                           "Scale": {"x": 120, "y": 120}}]})");
    Spawn();
    EXPECT_TRUE(log.Contains("> Cant find element"));
    EXPECT_EQ(panel->FireButton->GetComponent<RectTransform>()->sizeDelta(), (Vec2{120, 120}))
        << "a document from before the opacity and size still reads";

    // Cleared so that both checks below speak for this call alone, not for the HUD built above.
    log.Clear();
    UiPositionElement::LoadPositions(R"({"items": [{"Name": "Ghost", "Position": {"x": 0, "y": 0, "z": 0},
                                                    "Scale": {"x": 50, "y": 50}}]})");
    EXPECT_TRUE(log.Contains("Error > no control is named 'Ghost'"));
    EXPECT_FALSE(log.Contains("> try to set position to"));
}

// The numbers all have exact binary forms, so the round trip can be compared with ==. The negative
// width of LookArea is a valid size delta, being relative to the anchors. The final check pins the
// compact spacing and the key order of the stored text.
TEST(HudLayoutDocument, WritesWhatItReads) {
    const HudLayout layout{{{"Fire", {-130.5f, 150, 0}, {170, 170}}, {"LookArea", {0, 0, 0}, {-20, 0}}}, {0.75f, 1.5f}};
    const HudLayoutRead read = ReadHudLayout(WriteHudLayout(layout));
    ASSERT_TRUE(read.layout) << read.error;
    EXPECT_EQ(*read.layout, layout);
    EXPECT_TRUE(WriteHudLayout(layout).starts_with(R"({"items":[{"Name":"Fire","Position":{"x":-130.5,)"));
}

}  // namespace
