/*
 * Feeds hand-built SDL events to SdlInput and checks what the Input behind it then reports. Most
 * tests go through Frame, which starts a new frame and then delivers its events, so a press and
 * its release can be seen in frames of their own. Controllers need more than events: SDL must know
 * a virtual device before its added event means anything. The last test calls GyroOnScreen
 * directly.
 */
#include "platform/input/sdl_input.h"
#include "platform/log/log.h"
#include "sdl_events.h"
#include "support.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

namespace ev = sdl_events;

class SdlInputTest : public ::testing::Test {
protected:
    // Fingers arrive as fractions of the screen, so a size is needed before any touch; at 800 x
    // 600, (0.5, 0.25) becomes (400, 150).
    SdlInputTest() { sdl.SetScreenSize(800, 600); }

    // BeginFrame has to come first: it ends the previous frame's one-frame states, such as key
    // down, before new events set theirs.
    void Frame(std::initializer_list<SDL_Event> events = {}) {
        sdl.BeginFrame();
        for (const SDL_Event& e : events) sdl.HandleEvent(e);
    }

    // Declared before sdl, which is built from it and so must be destroyed first.
    Input input;
    SdlInput sdl{input};
};

TEST_F(SdlInputTest, KeysComeFromScancodes) {
    struct Case {
        SDL_Scancode code;
        Key key;
    };
    for (auto [code, key] : {Case{SDL_SCANCODE_W, Key::W}, Case{SDL_SCANCODE_0, Key::Digit0},
                             Case{SDL_SCANCODE_1, Key::Digit1}, Case{SDL_SCANCODE_F12, Key::F12},
                             Case{SDL_SCANCODE_LSHIFT, Key::LeftShift}, Case{SDL_SCANCODE_AC_BACK, Key::Escape}}) {
        Frame({ev::Key(code, true)});
        EXPECT_TRUE(input.GetKeyDown(key)) << KeyName(key);
        Frame({ev::Key(code, false)});
        EXPECT_TRUE(input.GetKeyUp(key)) << KeyName(key);
    }
    // The keypad's 5 must not pass for Digit5 or any other key; the loop above released all it
    // pressed, so nothing else can be down.
    Frame({ev::Key(SDL_SCANCODE_KP_5, true)});
    EXPECT_FALSE(input.AnyKeyDown());
}

TEST_F(SdlInputTest, KeyRepeatsAreNotPresses) {
    Frame({ev::Key(SDL_SCANCODE_SPACE, true)});
    Frame({ev::Key(SDL_SCANCODE_SPACE, true, true)});
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));
}

TEST_F(SdlInputTest, MouseMovesInNormalModeAndGivesDeltasInRelativeMode) {
    Frame({ev::Motion(100, 80, 100, 80), ev::Text("ab"), ev::Wheel(-2)});
    EXPECT_EQ(input.MousePosition(), Vec2(100, 80));
    EXPECT_EQ(input.Text(), "ab");
    EXPECT_FLOAT_EQ(input.WheelDelta(), -2);

    // A press lands where SDL says it did.
    Frame({ev::Button(SDL_BUTTON_LEFT, true, 120, 90)});
    EXPECT_EQ(input.MousePosition(), Vec2(120, 90));
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    ASSERT_NE(input.FindPointer(Touch::kMouseId), nullptr);

    input.SetRelativeMouseMode(true);
    // The relative parts of both events add up, 7 + 1 and -3 + 0, while their absolute 400, 300
    // leaves the position where the press put it.
    Frame({ev::Motion(400, 300, 7, -3), ev::Motion(400, 300, 1, 0)});
    EXPECT_EQ(input.MousePosition(), Vec2(120, 90));
    EXPECT_EQ(input.MouseDelta(), Vec2(8, -3));
}

TEST_F(SdlInputTest, MouseEventsMirroredFromTouchesAreIgnored) {
    // SDL can report a finger also as a mouse, and a mouse also as a finger, marked by these
    // special ids; taking both would count one action twice.
    Frame({ev::Motion(50, 50, 50, 50, SDL_TOUCH_MOUSEID), ev::Button(SDL_BUTTON_LEFT, true, 50, 50, SDL_TOUCH_MOUSEID),
           ev::Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    EXPECT_EQ(input.MousePosition(), Vec2());
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
    EXPECT_TRUE(input.Pointers().empty());
}

TEST_F(SdlInputTest, FingersGetSmallReusedIdsAndPixelPositions) {
    Frame({ev::Finger(SDL_FINGERDOWN, 12345, 0.5f, 0.25f), ev::Finger(SDL_FINGERDOWN, 999, 0.1f, 0.1f)});
    ASSERT_EQ(input.Touches().size(), 2u);
    EXPECT_EQ(input.Touches()[0].id, 0);
    EXPECT_EQ(input.Touches()[0].position, Vec2(400, 150));
    EXPECT_EQ(input.Touches()[1].id, 1);

    Frame({ev::Finger(SDL_FINGERUP, 12345, 0.5f, 0.5f)});
    const Touch* lifted = input.FindPointer(0);
    ASSERT_NE(lifted, nullptr);
    EXPECT_EQ(lifted->phase, TouchPhase::Ended);
    EXPECT_EQ(lifted->position, Vec2(400, 300));

    // Finger 999 still holds id 1, so the newcomer gets the freed 0, one frame after the lift.
    Frame({ev::Finger(SDL_FINGERDOWN, 4242, 0.0f, 1.0f)});
    const Touch* next = input.FindPointer(0);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->phase, TouchPhase::Began);
    EXPECT_EQ(next->position, Vec2(0, 600));
}

TEST_F(SdlInputTest, GoingToTheBackgroundCancelsTouches) {
    Frame({ev::Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    Frame({background});
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Canceled);
    // The finger's own late release is no longer tracked.
    Frame({ev::Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    EXPECT_TRUE(input.Touches().empty());
}

TEST_F(SdlInputTest, LosingFocusReleasesMouseButtons) {
    Frame({ev::Button(SDL_BUTTON_RIGHT, true, 1, 1)});
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No button-up event is sent: SdlInput has to end the press itself, or the button would stay
    // held.
    Frame({focus});
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Right));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Right));
}

// Not a TEST_F, because the fixture sets the screen size. Without one a fraction cannot become
// pixels, so the touch is dropped and logged.
TEST(SdlInputScreen, TouchesBeforeTheScreenSizeIsKnownAreReported) {
    log::Capture cap;
    Input input;
    SdlInput sdl(input);
    sdl.BeginFrame();
    sdl.HandleEvent(ev::Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    EXPECT_TRUE(input.Touches().empty());
    EXPECT_TRUE(cap.Contains("before the screen size was set"));
}

TEST_F(SdlInputTest, ControllersGetSlotsAndTheFirstOneLeads) {
    ev::VirtualController first, second;
    ASSERT_TRUE(first.Attached() && second.Attached()) << SDL_GetError();

    // The repeated added event for the first controller must not give it another slot.
    Frame({first.Added(), second.Added(), first.Added()});
    ASSERT_EQ(input.Controllers().size(), 2u);
    EXPECT_EQ(input.Controllers()[0].Slot(), 0);
    EXPECT_EQ(input.Controllers()[1].Slot(), 1);
    EXPECT_TRUE(input.ControllerConnectedThisFrame());

    // SDL's stick y grows downward, so -32768 is full forward and reads +1; 16384 is about half of
    // 32767, hence 0.5 within 1e-4.
    Frame({ev::Axis(first.Instance(), SDL_CONTROLLER_AXIS_LEFTY, -32768),
           ev::Axis(first.Instance(), SDL_CONTROLLER_AXIS_LEFTX, 16384),
           ev::Axis(first.Instance(), SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767),
           ev::PadButton(first.Instance(), SDL_CONTROLLER_BUTTON_A, true),
           ev::PadButton(second.Instance(), SDL_CONTROLLER_BUTTON_B, true)});
    const Gamepad& pad = input.Controller();
    EXPECT_EQ(pad.RawStick(GamepadStick::Left).y, 1.0f) << "pushing forward reads +y";
    EXPECT_NEAR(pad.RawStick(GamepadStick::Left).x, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(pad.Trigger(GamepadTrigger::Right), 1);
    EXPECT_TRUE(pad.GetButtonDown(GamepadButton::A));
    EXPECT_FALSE(pad.GetButton(GamepadButton::B));
    EXPECT_TRUE(input.ControllerInSlot(1)->GetButton(GamepadButton::B));

    // The second keeps slot 1 and its held B; only the lead passes to it.
    Frame({first.Removed()});
    EXPECT_TRUE(input.ControllerDisconnectedThisFrame());
    EXPECT_EQ(input.Controller().Slot(), 1);
    EXPECT_TRUE(input.Controller().GetButton(GamepadButton::B));
}

TEST(SdlGyroscope, TheDevicesAxesTurnWithTheScreen) {
    // The device turning about its own x, y and z: in its natural
    // orientation, its right, its top and out of its screen.
    struct Case {
        // Each row holds the expected result for a unit turn about each device axis. In landscape,
        // device x becomes screen y and device y becomes -x; z stays, since the picture only turns
        // within the screen's plane.
        SDL_DisplayOrientation orientation;
        Vec3 x, y, z;
    } cases[] = {
        {SDL_ORIENTATION_PORTRAIT, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {SDL_ORIENTATION_UNKNOWN, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  // a desktop's: as it comes
        {SDL_ORIENTATION_LANDSCAPE, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},  // its right edge is the screen's top
        {SDL_ORIENTATION_LANDSCAPE_FLIPPED, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {SDL_ORIENTATION_PORTRAIT_FLIPPED, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        EXPECT_EQ(GyroOnScreen({1, 0, 0}, c.orientation), c.x);
        EXPECT_EQ(GyroOnScreen({0, 1, 0}, c.orientation), c.y);
        EXPECT_EQ(GyroOnScreen({0, 0, 1}, c.orientation), c.z);
    }
}

}  // namespace
}  // namespace engine
