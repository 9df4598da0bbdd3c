// The keys as game code polls them: the weapon manager, the player, the pause keys.

#include "hud/key.h"

#include "platform/input/input.h"

#include <gtest/gtest.h>

using engine::Input;

namespace {

// Key objects take just an action name, so the fixture makes its own input the main one for them
// to poll. The destructor body runs before the members are destroyed, so the main pointer is
// cleared while the input still exists.
struct KeyTest : ::testing::Test {
    KeyTest() { Input::SetMain(&input); }
    ~KeyTest() override { Input::SetMain(nullptr); }
    // The next frame, with these events.
    template <class... Events>
    void Frame(Events... events) {
        // The frame begins before its events are applied, so edges left from the last frame are
        // gone and the new ones are fresh when the test polls. The events go in from left to
        // right. A call without events just moves one frame on.
        input.BeginFrame();
        (input.Apply(events), ...);
    }
    Input input;
};

TEST_F(KeyTest, WeaponKeysGoDownOnTheFrameOfThePress) {
    const struct {
        const char* action;
        engine::Key key;
    } cases[] = {{"pistol", engine::Key::Digit1},    {"shotgun", engine::Key::Digit2},
                 {"machinegun", engine::Key::Digit3}, {"rifle", engine::Key::Digit4},
                 {"plasmagun", engine::Key::Digit5},  {"telegun", engine::Key::Digit6},
                 {"previousWeapon", engine::Key::Q},  {"nextWeapon", engine::Key::E},
                 {"forward", engine::Key::W},         {"jump", engine::Key::LeftShift},
                 {"use", engine::Key::R},             {"quicksave", engine::Key::F5},
                 {"quickSave", engine::Key::F5}};
    // A row takes three frames: pressed, held with no new event, released. The release leaves the
    // key up for the next row, which matters for the last two, since both action spellings share
    // F5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        const Key key(c.action);
        Frame(engine::KeyEvent{c.key, true});
        EXPECT_TRUE(key.GetButtonDown());
        // No event arrives here, so the down edge has to lapse while the held state carries over
        // from the press.
        Frame();
        EXPECT_FALSE(key.GetButtonDown());
        EXPECT_TRUE(key.GetButton());
        Frame(engine::KeyEvent{c.key, false});
        EXPECT_FALSE(key.GetButton());
    }
}

TEST_F(KeyTest, TheWheelAndTheShouldersStepThroughWeapons) {
    const Key previous("previousWeapon"), next("nextWeapon");
    Frame(engine::WheelEvent{1});
    EXPECT_TRUE(previous.GetButtonDown());
    EXPECT_FALSE(next.GetButtonDown());
    // The negative turn selects the other action, and the same frame shows that the edge from the
    // previous turn did not linger.
    Frame(engine::WheelEvent{-2});
    EXPECT_FALSE(previous.GetButtonDown());
    EXPECT_TRUE(next.GetButtonDown());
    // The controller is announced before its button because events are applied in the order
    // written. No wheel event comes in this frame, so next is quiet again.
    Frame(engine::ControllerEvent{0, true, "pad"}, engine::ButtonEvent{0, engine::GamepadButton::LeftShoulder, true});
    EXPECT_TRUE(previous.GetButtonDown());
    EXPECT_FALSE(next.GetButtonDown());
}

TEST_F(KeyTest, TheMouseFiresOnlyWhileItLooksAroundAndTheTriggerFiresPastHalfway) {
    const Key fire("fire");
    Frame(engine::MouseButtonEvent{engine::MouseButton::Left, true});
    EXPECT_FALSE(fire.GetButton());  // a pointer on the HUD: its own fire button answers
    // The mode changes with no new frame and no new press: the button already held starts to count
    // as fire, so the key has to consult the mode when it is polled.
    input.SetRelativeMouseMode(true);
    EXPECT_TRUE(fire.GetButton());
    Frame(engine::MouseButtonEvent{engine::MouseButton::Left, false});
    EXPECT_FALSE(fire.GetButton());

    // The trigger is an analogue value and the key is a yes or no: 0.3 must read as released and
    // 0.8 as pressed.
    Frame(engine::ControllerEvent{0, true, "pad"}, engine::TriggerEvent{0, engine::GamepadTrigger::Right, 0.3f});
    EXPECT_FALSE(fire.GetButton());
    Frame(engine::TriggerEvent{0, engine::GamepadTrigger::Right, 0.8f});
    EXPECT_TRUE(fire.GetButton());
}

TEST_F(KeyTest, TheControllerPlaysEveryAction) {
    const struct {
        const char* action;
        engine::GamepadButton button;
    } cases[] = {{"jump", engine::GamepadButton::A},          {"use", engine::GamepadButton::X},
                 {"nextWeapon", engine::GamepadButton::Y},    {"nextWeapon", engine::GamepadButton::DPadRight},
                 {"previousWeapon", engine::GamepadButton::DPadLeft}, {"quicksave", engine::GamepadButton::DPadUp}};
    // The pad is connected once and stays so for all the rows; they send button events alone.
    Frame(engine::ControllerEvent{0, true, "pad"});
    for (const auto& c : cases) {
        // The button is part of the trace because nextWeapon has two rows, and the action alone
        // would not tell which one failed.
        SCOPED_TRACE(std::string(c.action) + " " + std::string(engine::GamepadButtonName(c.button)));
        const Key key(c.action);
        Frame(engine::ButtonEvent{0, c.button, true});
        EXPECT_TRUE(key.GetButtonDown());
        Frame(engine::ButtonEvent{0, c.button, false});
        // The release frame reports the up edge and no longer reports the button as held.
        EXPECT_TRUE(key.GetButtonUp());
        EXPECT_FALSE(key.GetButton());
    }
}

TEST_F(KeyTest, TheAxesAndATouchOnlyDeviceNeverPress) {
    // These keys are built while the fixture's input is the main one and polled again after the
    // phone's input replaces it. W is never released in the fixture's input, so the later check on
    // forward passes only if a key looks up the main input when polled.
    const Key moveAxis("moveAxis"), forward("forward"), fire("fire");
    Frame(engine::KeyEvent{engine::Key::W, true}, engine::MouseButtonEvent{engine::MouseButton::Left, true},
          engine::WheelEvent{1});
    // An axis name has no key code, so it stays unpressed even in a frame with a key, a mouse
    // button and the wheel all active.
    EXPECT_EQ(moveAxis.PcKeyCode, -1);
    EXPECT_FALSE(moveAxis.GetButtonDown() || moveAxis.GetButton());

    Input phone;
    Input::SetMain(&phone);
    phone.SetTouchOnly(true);
    // Relative mode is what lets the mouse fire on a desktop, so with it on, the touch-only
    // setting alone must keep fire quiet.
    phone.SetRelativeMouseMode(true);
    phone.BeginFrame();
    // Wrapping the events in the common type lets one braced list hold three different kinds.
    for (const engine::InputEvent& e : {engine::InputEvent{engine::KeyEvent{engine::Key::W, true}},
                                        engine::InputEvent{engine::ControllerEvent{0, true, "pad"}},
                                        engine::InputEvent{engine::MouseButtonEvent{engine::MouseButton::Left, true}}}) {
        phone.Apply(e);
    }
    EXPECT_FALSE(forward.GetButton()) << "a phone has no keyboard";
    EXPECT_FALSE(phone.Controller().Connected());
    EXPECT_FALSE(fire.GetButton()) << "the mouse is a finger: it presses the HUD's fire button";
    // The mouse press is not lost: it becomes the single pointer, and the key and the controller
    // add none.
    EXPECT_TRUE(phone.Pointers().size() == 1);
    phone.BeginFrame();
    phone.Apply(engine::KeyEvent{engine::Key::Escape, true});
    Frame(engine::KeyEvent{engine::Key::Escape, true});
    EXPECT_TRUE(phone.GetKeyDown(engine::Key::Escape)) << "but it has a back key";
}

}  // namespace
