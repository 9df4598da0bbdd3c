// The weapon keys as the weapon manager polls them.

#include "hud/key.h"

#include "platform/input/input.h"

#include <gtest/gtest.h>

using engine::Input;

namespace {

struct KeyTest : ::testing::Test {
    KeyTest() { Input::SetMain(&input); }
    ~KeyTest() override { Input::SetMain(nullptr); }
    // The next frame, with these events.
    template <class... Events>
    void Frame(Events... events) {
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
                 {"previousWeapon", engine::Key::Q},  {"nextWeapon", engine::Key::E}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        const Key key(c.action);
        Frame(engine::KeyEvent{c.key, true});
        EXPECT_TRUE(key.GetButtonDown());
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
    Frame(engine::WheelEvent{-2});
    EXPECT_FALSE(previous.GetButtonDown());
    EXPECT_TRUE(next.GetButtonDown());
    Frame(engine::ControllerEvent{0, true, "pad"}, engine::ButtonEvent{0, engine::GamepadButton::LeftShoulder, true});
    EXPECT_TRUE(previous.GetButtonDown());
    EXPECT_FALSE(next.GetButtonDown());
}

TEST_F(KeyTest, TheMouseFiresOnlyWhileItLooksAroundAndTheTriggerFiresPastHalfway) {
    const Key fire("fire");
    Frame(engine::MouseButtonEvent{engine::MouseButton::Left, true});
    EXPECT_FALSE(fire.GetButton());  // a pointer on the HUD: its own fire button answers
    input.SetRelativeMouseMode(true);
    EXPECT_TRUE(fire.GetButton());
    Frame(engine::MouseButtonEvent{engine::MouseButton::Left, false});
    EXPECT_FALSE(fire.GetButton());

    Frame(engine::ControllerEvent{0, true, "pad"}, engine::TriggerEvent{0, engine::GamepadTrigger::Right, 0.3f});
    EXPECT_FALSE(fire.GetButton());
    Frame(engine::TriggerEvent{0, engine::GamepadTrigger::Right, 0.8f});
    EXPECT_TRUE(fire.GetButton());
}

TEST_F(KeyTest, UnboundActionsNeverPress) {
    const Key forward("forward"), quicksave("quicksave");
    Frame(engine::KeyEvent{engine::Key::W, true}, engine::KeyEvent{engine::Key::F5, true},
          engine::MouseButtonEvent{engine::MouseButton::Left, true}, engine::WheelEvent{1});
    input.SetRelativeMouseMode(true);
    EXPECT_EQ(forward.PcKeyCode, -1);
    EXPECT_FALSE(forward.GetButtonDown() || forward.GetButton());
    EXPECT_FALSE(quicksave.GetButtonDown() || quicksave.GetButton());
}

}  // namespace
