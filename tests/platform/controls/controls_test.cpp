/*
 * Runs the touch stick, the look pad and a button together on simulated fingers, one frame at a
 * time. Each call to Frame passes the fingers on the screen; the controls take their input from
 * them, and the test then reads direction, movement or clicks. A finger belongs to the control it
 * landed on until it lifts, which lets several be used at once and makes the order of frames
 * matter: a finger has to land in one frame before it can drag in a later one.
 */
#include "platform/controls/controls.h"
#include "platform/ui/button.h"
#include "../ui/ui_fixture.h"

using namespace engine;
using engine::testing::Finger;
using engine::testing::Place;
using engine::testing::UiFixture;

namespace {

// Places a box by its lower-left corner, with y pointing up: the fire button's Area(650, 50, 100,
// 100) is centred on (700, 100), where the tests press it.
Place Area(float x, float y, float w, float h) { return {{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}}; }
// Anchored to the middle of its parent, so the handle starts at the centre of the stick's
// background.
Place Centered(float size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size, size}}; }

void ExpectVec(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// The left half moves, the right half looks, with a fire button on the look side.
class TouchControls : public UiFixture {
protected:
    TouchControls() {
        // The area is drawn fully transparent but still receives touches. The stick component sits
        // on it, not on the background, because the background is hidden between touches.
        GameObject* moveArea = Box("MoveArea", Area(0, 0, 400, 600));
        moveArea->GetComponent<Image>()->SetColor(Color::Clear());
        stickBackground = Box("Stick", Centered(100), moveArea)->GetComponent<RectTransform>();
        stickHandle = Box("Handle", Centered(40), &stickBackground->gameObject())->GetComponent<RectTransform>();
        stick = moveArea->AddComponent<FloatingJoystick>();
        stick->SetBackground(stickBackground);
        stick->SetHandle(stickHandle);
        // Starts hidden; the first touch on the area shows it.
        stickBackground->gameObject().SetActive(false);

        GameObject* lookArea = Box("LookArea", Area(400, 0, 400, 600));
        lookArea->GetComponent<Image>()->SetColor(Color::Clear());
        pad = lookArea->AddComponent<DragPad>();

        fire = Box("Fire", Area(650, 50, 100, 100))->AddComponent<Button>();
        fire->onClick.Add(this, [this] { ++shots; });
    }
    bool StickShown() const { return stickBackground->gameObject().activeSelf(); }

    FloatingJoystick* stick;
    RectTransform* stickBackground;
    RectTransform* stickHandle;
    DragPad* pad;
    Button* fire;
    int shots = 0;
};

TEST_F(TouchControls, StickAppearsUnderTheFingerAndFollowsIt) {
    EXPECT_FALSE(StickShown());
    // The frame that lands the finger moves the background there, so the direction starts at zero
    // wherever the touch falls.
    Frame({Finger(0, {200, 300})});
    EXPECT_TRUE(StickShown());
    ExpectVec(stickBackground->worldCenter(), {200, 300}, "background under the finger");
    ExpectVec(stick->Direction(), {0, 0}, "no offset yet");

    // The radius is 50, half the background's size. A finger at (170, 260) is (-30, -40) from the
    // centre, which gives (-0.6, -0.8), a length of exactly 1. At (400, 300) it is 200 away, so
    // both the input and the handle stop at the edge.
    const struct {
        Vec2 finger;
        Vec2 input, handle;
    } moves[] = {
        {{250, 300}, {1, 0}, {250, 300}},       // one radius right
        {{200, 325}, {0, 0.5f}, {200, 325}},    // half a radius up
        {{400, 300}, {1, 0}, {250, 300}},       // past the edge: clamped
        {{170, 260}, {-0.6f, -0.8f}, {170, 260}},
    };
    for (const auto& m : moves) {
        Frame({Finger(0, m.finger)});
        ExpectVec(stick->Direction(), m.input, "input");
        ExpectVec(stickHandle->worldCenter(), m.handle, "handle");
    }
    EXPECT_FLOAT_EQ(stick->Horizontal(), -0.6f);
    EXPECT_FLOAT_EQ(stick->Vertical(), -0.8f);

    // The false flag marks the frame in which the finger lifts.
    Frame({Finger(0, {170, 260}, false)});
    ExpectVec(stick->Direction(), {0, 0}, "released");
    EXPECT_FALSE(StickShown());
}

TEST_F(TouchControls, DeadZoneAndSnapping) {
    // Divided by the radius of 50, (5, 0) is 0.1 and falls inside the 0.2 dead zone, while (30,
    // 20) is passed on as (0.6, 0.4) without rescaling. With snapping, a direction near enough to
    // a diagonal sets both axes to full, and otherwise the weaker axis drops to zero: (40, 10)
    // becomes (1, 0).
    const struct {
        float deadZone;
        bool snap;
        Vec2 offset;  // pixels from where the finger landed; the radius is 50
        Vec2 expected;
    } cases[] = {
        {0.2f, false, {5, 0}, {0, 0}},
        {0.2f, false, {30, 20}, {0.6f, 0.4f}},
        {0, true, {30, 20}, {1, 1}},    // diagonal
        {0, true, {40, 10}, {1, 0}},    // mostly right
        {0, true, {-5, -45}, {0, -1}},  // mostly down
    };
    for (const auto& c : cases) {
        stick->SetDeadZone(c.deadZone);
        stick->SetSnapX(c.snap);
        stick->SetSnapY(c.snap);
        Frame({Finger(0, {200, 300})});
        Frame({Finger(0, Vec2{200, 300} + c.offset)});
        ExpectVec(stick->Direction(), c.expected, "offset " + std::to_string(c.offset.x) + ", " + std::to_string(c.offset.y));
        // A frame without fingers ends the touch, so the next row lands afresh and gets a new
        // centre.
        Frame();
    }
}

TEST_F(TouchControls, PadReportsThisFramesMovement) {
    Frame({Finger(4, {600, 300})});
    ExpectVec(pad->Delta(), {0, 0}, "landing");
    Frame({Finger(4, {610, 295})});
    ExpectVec(pad->Delta(), {10, -5}, "moved (y up)");
    // The pad reports movement per frame, not since landing, so a resting finger must bring it
    // back to zero.
    Frame({Finger(4, {610, 295})});
    ExpectVec(pad->Delta(), {0, 0}, "still");
    // The finger lifts at a different point from where it rested, and that last jump must not turn
    // the view.
    Frame({Finger(4, {600, 300}, false)});
    ExpectVec(pad->Delta(), {0, 0}, "lifted");
    EXPECT_FALSE(pad->IsHeld());

    // A finger that started elsewhere does not turn the view.
    Frame({Finger(5, {300, 300})});
    // Crosses from the stick's area onto the pad. The next frame moves 20 pixels wholly inside the
    // pad, and even that must not count.
    Frame({Finger(5, {500, 300})});
    Frame({Finger(5, {520, 300})});
    ExpectVec(pad->Delta(), {0, 0}, "came from the stick's side");
}

TEST_F(TouchControls, StickPadAndButtonsAtOnce) {
    Frame({Finger(0, {100, 300}), Finger(1, {500, 400}), Finger(2, {700, 100})});
    Frame({Finger(0, {150, 300}), Finger(1, {520, 400}), Finger(2, {700, 100})});
    ExpectVec(stick->Direction(), {1, 0}, "stick");
    ExpectVec(pad->Delta(), {20, 0}, "pad");
    EXPECT_TRUE(fire->IsPressed());

    // Another finger on the stick's area neither moves nor takes the stick.
    Frame({Finger(0, {150, 300}), Finger(1, {520, 400}), Finger(2, {700, 100}, false), Finger(3, {300, 500})});
    // Finger 2 lifted over the button in the frame before, which makes the one click. Finger 3 now
    // drags inside the stick's area, where the stick still belongs to finger 0.
    Frame({Finger(0, {150, 300}), Finger(1, {520, 400}), Finger(3, {320, 500})});
    EXPECT_EQ(shots, 1);
    ExpectVec(stick->Direction(), {1, 0}, "still the first finger's");
    ExpectVec(stickBackground->worldCenter(), {100, 300}, "stick stays where it appeared");
    ExpectVec(pad->Delta(), {0, 0}, "pad still");
}

TEST_F(TouchControls, HidingTheControlsLetsGoUntilTheNextTouch) {
    Frame({Finger(0, {200, 300}), Finger(1, {600, 300})});
    Frame({Finger(0, {250, 300}), Finger(1, {620, 300})});
    // This is only the stick's area, not a parent of the pad, so the pad has to be reset by its
    // own call.
    GameObject* hud = &stick->gameObject();
    hud->SetActive(false);
    pad->ResetInput();
    ExpectVec(stick->Direction(), {0, 0}, "stick let go");
    ExpectVec(pad->Delta(), {0, 0}, "pad let go");

    hud->SetActive(true);
    // Both fingers have stayed down throughout. Measured from its old landing point, finger 0
    // would read 30 / 50 = 0.6, and finger 1 has moved 20 pixels since its last frame; neither may
    // count.
    Frame({Finger(0, {230, 300}), Finger(1, {640, 300})});
    ExpectVec(stick->Direction(), {0, 0}, "the same finger moves nothing");
    ExpectVec(pad->Delta(), {0, 0}, "nor on the pad");

    // Lifts both fingers; only after this can a touch count as new.
    Frame();
    Frame({Finger(0, {200, 300})});
    Frame({Finger(0, {200, 350})});
    ExpectVec(stick->Direction(), {0, 1}, "a new touch works again");
}

}  // namespace
