/*
 * Turns keys, pad buttons and the left stick into menu actions for one panel at a time. Enabled
 * panels stack up per world, and only the top one acts in Update; the others just keep track of
 * the stick. Update reads the input, moves or steps the selector, then presses buttons through
 * Press, which records the frame so others can tell the key was used.
 */
#include "menus/menu_input.h"

#include "menus/switch_menu_selector.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"

#include <algorithm>
#include <vector>

namespace {

using engine::GamepadButton;
using engine::Key;

// The listening panels of this world, the last enabled on top.
struct Listeners {
    std::vector<engine::Ref<MenuInput>> stack;
    // Starts at the largest value, so frame 0 does not look like a frame with a press.
    uint64_t pressedFrame = ~uint64_t{0};
};

Listeners& Current() { return engine::World::Current().Local<Listeners>(); }

// A push counts once, on crossing: going from 0.3 to 0.7 is a press, staying at 0.7 is not, and
// the stick must fall back to 0.5 or less before it can press again.
constexpr float kStickEdge = 0.5f;

// The stick crossed the edge this frame, toward `sign`.
bool StickPushed(float before, float now, float sign) { return now * sign > kStickEdge && before * sign <= kStickEdge; }

// The plain fields are true only in the frame of the press; the Held ones last as long as the key
// does, for stepping sliders.
struct Pressed {
    bool up, down, left, right, leftHeld, rightHeld, confirm, back;
};

Pressed Read(float stickXBefore, float stickYBefore, engine::Vec2 stick) {
    const engine::Input& in = engine::Input::Main();
    const engine::Gamepad& pad = in.Controller();
    auto key = [&](std::initializer_list<Key> keys) {
        return std::any_of(keys.begin(), keys.end(), [&](Key k) { return in.GetKeyDown(k); });
    };
    auto held = [&](std::initializer_list<Key> keys) {
        return std::any_of(keys.begin(), keys.end(), [&](Key k) { return in.GetKey(k); });
    };
    Pressed p{};
    p.up = key({Key::Up, Key::W}) || pad.GetButtonDown(GamepadButton::DPadUp) || StickPushed(stickYBefore, stick.y, 1);
    p.down = key({Key::Down, Key::S}) || pad.GetButtonDown(GamepadButton::DPadDown) ||
             StickPushed(stickYBefore, stick.y, -1);
    p.left = key({Key::Left, Key::A}) || pad.GetButtonDown(GamepadButton::DPadLeft) ||
             StickPushed(stickXBefore, stick.x, -1);
    p.right = key({Key::Right, Key::D}) || pad.GetButtonDown(GamepadButton::DPadRight) ||
              StickPushed(stickXBefore, stick.x, 1);
    p.leftHeld = held({Key::Left, Key::A}) || pad.GetButton(GamepadButton::DPadLeft) || stick.x < -kStickEdge;
    p.rightHeld = held({Key::Right, Key::D}) || pad.GetButton(GamepadButton::DPadRight) || stick.x > kStickEdge;
    p.confirm = key({Key::Return}) || pad.GetButtonDown(GamepadButton::A);
    p.back = key({Key::Escape, Key::Backspace}) || pad.GetButtonDown(GamepadButton::B);
    return p;
}

}  // namespace

MenuInput* MenuInput::Listening() {
    auto& stack = Current().stack;
    // Panels that were destroyed leave empty references, which must go before the top is read.
    std::erase_if(stack, [](const engine::Ref<MenuInput>& m) { return !m; });
    return stack.empty() ? nullptr : stack.back().get();
}

void MenuInput::OnEnable() {
    auto& stack = Current().stack;
    // Removing the panel first keeps it in the stack once and moves it to the top.
    std::erase(stack, engine::Ref<MenuInput>(this));
    stack.emplace_back(this);
    // The key that opened this panel is not also its first press.
    enabledFrame = engine::Time::frameCount();
    // Starting from the stick's present position keeps a stick already tilted from counting as a
    // new push.
    const engine::Vec2 stick = engine::Input::Main().Controller().Stick(engine::GamepadStick::Left);
    stickX = stick.x;
    stickY = stick.y;
}

void MenuInput::OnDisable() {
    if (engine::World::HasCurrent()) std::erase(Current().stack, engine::Ref<MenuInput>(this));
    // Update no longer runs to clear these, so a slider being stepped would otherwise keep its
    // flag.
    if (selector) selector->AddValueEnable = selector->MinusValueEnable = false;
}

bool MenuInput::PressedThisFrame() { return Current().pressedFrame == engine::Time::frameCount(); }

void MenuInput::Press(engine::Button* button) {
    if (!button || !button->isActiveAndEnabled()) return;
    // Marked before the press, so code run by the button's handler already sees the key as used.
    Current().pressedFrame = engine::Time::frameCount();
    button->Press();
}

void MenuInput::Update() {
    const engine::Vec2 stick = engine::Input::Main().Controller().Stick(engine::GamepadStick::Left);
    const Pressed p = Read(stickX, stickY, stick);
    // Stored before the early return, so a covered panel does not take a long-held stick for a
    // fresh push when it listens again.
    stickX = stick.x;
    stickY = stick.y;
    if (Listening() != this || engine::Time::frameCount() == enabledFrame) return;

    // Taken before the selector moves: Up and Enter in the same frame press the entry that was
    // highlighted before the move.
    SwitchMenuSelector::SwitchButton* current = selector ? selector->Current() : nullptr;
    const bool onSlider = current && current->CurrentMode == SwitchMenuSelector::SwitchButton::Mode::Slider;
    if (selector) {
        if (p.up) selector->NextButton();
        if (p.down) selector->PreviousButton();
        selector->AddValueEnable = onSlider && p.rightHeld;
        selector->MinusValueEnable = onSlider && p.leftHeld;
    }
    if (!onSlider) {
        if (p.left) Press(LeftButton.get());
        if (p.right) Press(RightButton.get());
    }
    if (p.confirm && current && !onSlider) Press(current->button.get());
    if (p.back) Press(BackButton.get());
}
