/*
 * Pins down what Input reports to game code from one frame to the next for keys, mouse and
 * controllers. A test feeds events with RunFrame, which opens a new frame, and then reads the
 * state back; calling RunFrame with no events shows what fades after one frame and what persists.
 * Where the result of a single event matters, Apply is called directly, and it returns whether the
 * event changed anything.
 */
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "support.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Groups the three answers about one button, so a single comparison checks them together and a
// failure prints the full set.
struct Edges {
    bool down, held, up;
    bool operator==(const Edges&) const = default;
};
void PrintTo(const Edges& e, std::ostream* os) { *os << fmt::format("down={} held={} up={}", e.down, e.held, e.up); }

Edges KeyEdges(const Input& in, Key k) { return {in.GetKeyDown(k), in.GetKey(k), in.GetKeyUp(k)}; }
Edges MouseEdges(const Input& in, MouseButton b) {
    return {in.GetMouseButtonDown(b), in.GetMouseButton(b), in.GetMouseButtonUp(b)};
}

TEST(InputKeys, DownHeldAndUpAcrossFrames) {
    Input input;
    // The press frame reads as both down and held. Later frames keep only held, and the release
    // frame shows up with held already false.
    RunFrame(input, {KeyEvent{Key::W, true}});
    EXPECT_EQ(KeyEdges(input, Key::W), (Edges{true, true, false}));
    EXPECT_TRUE(input.AnyKeyDown());
    RunFrame(input);
    EXPECT_EQ(KeyEdges(input, Key::W), (Edges{false, true, false}));
    EXPECT_FALSE(input.AnyKeyDown());
    RunFrame(input, {KeyEvent{Key::W, false}});
    EXPECT_EQ(KeyEdges(input, Key::W), (Edges{false, false, true}));
    RunFrame(input);
    EXPECT_EQ(KeyEdges(input, Key::W), (Edges{false, false, false}));
    EXPECT_EQ(KeyEdges(input, Key::S), (Edges{false, false, false}));
}

TEST(InputKeys, PressAndReleaseInOneFrameShowBothEdges) {
    Input input;
    RunFrame(input, {KeyEvent{Key::Space, true}, KeyEvent{Key::Space, false}});
    // Held reflects the state after the last event, so it is false here. Code that polls only the
    // held state would miss such a tap; the down edge still shows it.
    EXPECT_EQ(KeyEdges(input, Key::Space), (Edges{true, false, true}));
}

TEST(InputKeys, RepeatsAndStrayReleasesChangeNothing) {
    Input input;
    // The frame is opened by hand because the test needs the return value of Apply.
    input.BeginFrame();
    EXPECT_FALSE(input.Apply(KeyEvent{Key::A, false}));
    EXPECT_TRUE(input.Apply(KeyEvent{Key::A, true}));
    // Starts a second frame with A still held, so the down edge from the first is gone and a
    // repeated press would show if it raised a new one.
    RunFrame(input);
    EXPECT_FALSE(input.Apply(KeyEvent{Key::A, true}));
    EXPECT_EQ(KeyEdges(input, Key::A), (Edges{false, true, false}));
}

TEST(InputKeys, TypedTextLastsOneFrame) {
    Input input;
    // Pieces that arrive in one frame are joined in order of arrival.
    RunFrame(input, {TextEvent{"id"}, TextEvent{"kfa"}});
    EXPECT_EQ(input.Text(), "idkfa");
    RunFrame(input);
    EXPECT_EQ(input.Text(), "");
}

TEST(InputMouse, ButtonsHaveTheSameEdgesAsKeys) {
    Input input;
    RunFrame(input, {MouseButtonEvent{MouseButton::Right, true}});
    EXPECT_EQ(MouseEdges(input, MouseButton::Right), (Edges{true, true, false}));
    EXPECT_EQ(MouseEdges(input, MouseButton::Left), (Edges{false, false, false}));
    RunFrame(input, {MouseButtonEvent{MouseButton::Right, false}});
    EXPECT_EQ(MouseEdges(input, MouseButton::Right), (Edges{false, false, true}));
}

TEST(InputMouse, DeltaIsThisFramesMotionFromMovesAndRelativeMotion) {
    Input input;
    RunFrame(input, {MouseMoveEvent{{100, 50}}});
    EXPECT_EQ(input.MouseDelta(), Vec2());  // where the mouse was found, not a move from (0, 0)
    // The delta runs from where the last frame ended, (100, 50), to the final position (120, 45),
    // giving (20, -5). The stop at (110, 40) does not count separately.
    RunFrame(input, {MouseMoveEvent{{110, 40}}, MouseMoveEvent{{120, 45}}});
    EXPECT_EQ(input.MousePosition(), Vec2(120, 45));
    EXPECT_EQ(input.MouseDelta(), Vec2(20, -5));

    // Relative mode: motion without the cursor moving.
    RunFrame(input, {MouseDeltaEvent{{3, 1}}, MouseDeltaEvent{{4, 1}}});
    EXPECT_EQ(input.MousePosition(), Vec2(120, 45));
    EXPECT_EQ(input.MouseDelta(), Vec2(7, 2));

    RunFrame(input);
    EXPECT_EQ(input.MouseDelta(), Vec2());
}

TEST(InputMouse, WheelAddsUpWithinAFrame) {
    Input input;
    RunFrame(input, {WheelEvent{1}, WheelEvent{0.5f}});
    EXPECT_FLOAT_EQ(input.WheelDelta(), 1.5f);
    RunFrame(input);
    EXPECT_FLOAT_EQ(input.WheelDelta(), 0);
}

TEST(InputControllers, TheFirstConnectedIsTheController) {
    log::Capture cap;
    Input input;
    // With nothing connected, Controller() still gives an object to query: it reports not
    // connected and a centred stick, so callers need no null check. ControllerInSlot differs,
    // returning null for an empty slot.
    EXPECT_FALSE(input.Controller().Connected());
    EXPECT_EQ(input.Controller().Stick(GamepadStick::Left), Vec2());

    // Slot 1 is announced before slot 0, which shows that arrival order and not slot number
    // decides which one Controller() returns.
    RunFrame(input, {ControllerEvent{1, true, "Pad B"}, ControllerEvent{0, true, "Pad A"}});
    EXPECT_TRUE(input.ControllerConnectedThisFrame());
    EXPECT_EQ(input.Controller().Name(), "Pad B");
    EXPECT_EQ(input.Controllers().size(), 2u);
    EXPECT_TRUE(cap.Contains("Controller connected: Pad B"));

    RunFrame(input);
    EXPECT_FALSE(input.ControllerConnectedThisFrame());
    // Removing the current controller passes the role to the one still connected, within the same
    // frame.
    RunFrame(input, {ControllerEvent{1, false, {}}});
    EXPECT_TRUE(input.ControllerDisconnectedThisFrame());
    EXPECT_EQ(input.Controller().Name(), "Pad A");
    EXPECT_EQ(input.ControllerInSlot(1), nullptr);
}

TEST(InputControllers, InputForAnAbsentControllerIsIgnored) {
    Input input;
    // No ControllerEvent has been applied, so button and stick events have nothing to act on, and
    // a removal has nothing to remove.
    input.BeginFrame();
    EXPECT_FALSE(input.Apply(ButtonEvent{0, GamepadButton::A, true}));
    EXPECT_FALSE(input.Apply(StickEvent{0, GamepadStick::Left, {1, 0}}));
    EXPECT_FALSE(input.Apply(ControllerEvent{0, false, {}}));
}

TEST(InputControllers, ButtonsTriggersAndSticks) {
    Input input;
    RunFrame(input, {ControllerEvent{0, true, {}}, ButtonEvent{0, GamepadButton::A, true},
                     TriggerEvent{0, GamepadTrigger::Right, 0.75f}, StickEvent{0, GamepadStick::Right, {0, 1}}});
    const Gamepad& pad = input.Controller();
    // The name came in empty, so one is made from the slot number.
    EXPECT_EQ(pad.Name(), "Controller 0");
    EXPECT_TRUE(pad.GetButtonDown(GamepadButton::A));
    EXPECT_TRUE(pad.GetButton(GamepadButton::A));
    EXPECT_FLOAT_EQ(pad.Trigger(GamepadTrigger::Right), 0.75f);
    EXPECT_FLOAT_EQ(pad.Trigger(GamepadTrigger::Left), 0);
    EXPECT_EQ(pad.Stick(GamepadStick::Right), Vec2(0, 1));

    // A later frame follows, so the checks below ask for the controller again instead of using the
    // earlier reference.
    RunFrame(input, {ButtonEvent{0, GamepadButton::A, false}});
    EXPECT_FALSE(input.Controller().GetButton(GamepadButton::A));
    EXPECT_TRUE(input.Controller().GetButtonUp(GamepadButton::A));
}

TEST(InputControllers, StickHasARadialRescaledDeadZone) {
    struct Case {
        Vec2 raw;
        Vec2 expected;
    };
    // Dead zone 0.2: lengths up to 0.2 read 0, 0.6 reads 0.5, full stays full.
    const Case cases[] = {
        {{0.1f, 0.1f}, {0, 0}},
        {{0, -0.2f}, {0, 0}},
        {{0.6f, 0}, {0.5f, 0}},
        {{0, -0.6f}, {0, -0.5f}},
        {{0.6f, 0.8f}, {0.6f, 0.8f}},
        {{1, 1}, {0.70710677f, 0.70710677f}},
    };
    Input input;
    RunFrame(input, {ControllerEvent{0, true, {}}});
    for (const Case& c : cases) {
        // The cases share one frame; a stick reads as its latest value, so no new frame is needed
        // between them.
        input.Apply(StickEvent{0, GamepadStick::Left, c.raw});
        Vec2 got = input.Controller().Stick(GamepadStick::Left);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << "raw " << c.raw.x << "," << c.raw.y;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << "raw " << c.raw.x << "," << c.raw.y;
    }
    // With no dead zone the raw value must come through unchanged, hence the exact comparison.
    input.SetStickDeadZone(0);
    input.Apply(StickEvent{0, GamepadStick::Left, {0.1f, 0}});
    EXPECT_EQ(input.Controller().Stick(GamepadStick::Left), Vec2(0.1f, 0));
}

}  // namespace
}  // namespace engine
