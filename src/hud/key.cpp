/*
 * Looks an action up in a fixed table once, at construction, and afterwards answers down, held and
 * up queries by polling the input. Each query tries the keyboard key first, then the other sources
 * it covers, and returns at the first hit. A name the table lacks is no error: the Key simply has
 * no source and its queries return false unless PcKeyCode is set by hand.
 */
#include "hud/key.h"

#include "platform/input/input.h"
#include "platform/input/names.h"

#include <array>
#include <string_view>

using engine::GamepadButton;
using engine::Input;

namespace {

// Marks an empty pad slot; the queries test for pad >= 0 before casting back to a GamepadButton.
constexpr int None = -1;
constexpr int Pad(GamepadButton b) { return static_cast<int>(b); }

struct Binding {
    std::string_view action;
    // Count stands for no keyboard key; the constructor then leaves PcKeyCode at -1.
    engine::Key key = engine::Key::Count;
    int wheel = 0;
    std::array<int, 3> pads = {None, None, None};
    bool fire = false;
};

// Wheel up steps back, as in the classic shooters.
constexpr std::array kBindings{
    Binding{"forward", engine::Key::W},
    Binding{"backward", engine::Key::S},
    Binding{"left", engine::Key::A},
    Binding{"right", engine::Key::D},
    Binding{"jump", engine::Key::LeftShift, 0, {Pad(GamepadButton::A), None, None}},
    Binding{"use", engine::Key::R, 0, {Pad(GamepadButton::X), None, None}},
    Binding{"fire", engine::Key::Count, 0, {None, None, None}, true},
    Binding{"pistol", engine::Key::Digit1},
    Binding{"shotgun", engine::Key::Digit2},
    Binding{"machinegun", engine::Key::Digit3},
    Binding{"rifle", engine::Key::Digit4},
    Binding{"plasmagun", engine::Key::Digit5},
    Binding{"telegun", engine::Key::Digit6},
    Binding{"previousWeapon", engine::Key::Q, +1, {Pad(GamepadButton::LeftShoulder), Pad(GamepadButton::DPadLeft), None}},
    Binding{"nextWeapon", engine::Key::E, -1, {Pad(GamepadButton::RightShoulder), Pad(GamepadButton::DPadRight), Pad(GamepadButton::Y)}},
    Binding{"quickSave", engine::Key::F5, 0, {Pad(GamepadButton::DPadUp), None, None}},
};

// The trigger is analog, so it counts as held only above half travel; exactly 0.5 does not.
constexpr float kTriggerPressed = 0.5f;

// The mouse fires only while it looks around: as a pointer it presses the
// HUD's own fire button instead.
bool MouseFires(const Input& in) { return in.RelativeMouseMode(); }

}  // namespace

Key::Key(std::string name) : Name(std::move(name)) {
    for (const Binding& b : kBindings) {
        // Compares with the member, because the parameter has already been moved from. The loop
        // runs on after a match, so if two rows shared an action, the later one's values would
        // overwrite the earlier one's.
        if (!engine::input_names::EqualsIgnoreCase(b.action, Name)) continue;
        if (b.key != engine::Key::Count) PcKeyCode = static_cast<int>(b.key);
        wheel_ = b.wheel;
        padButtons_ = b.pads;
        fire_ = b.fire;
    }
}

bool Key::GetButtonDown() const {
    const Input& in = Input::Main();
    if (PcKeyCode >= 0 && in.GetKeyDown(static_cast<engine::Key>(PcKeyCode))) return true;
    // A positive product means the wheel moved the bound way: a delta of -1 times nextWeapon's -1
    // gives 1 and triggers, while previousWeapon's +1 gives -1 and does not.
    if (wheel_ != 0 && in.WheelDelta() * static_cast<float>(wheel_) > 0) return true;
    for (int pad : padButtons_) {
        if (pad >= 0 && in.Controller().GetButtonDown(static_cast<GamepadButton>(pad))) return true;
    }
    return fire_ && MouseFires(in) && in.GetMouseButtonDown(engine::MouseButton::Left);
}

bool Key::GetButton() const {
    const Input& in = Input::Main();
    if (PcKeyCode >= 0 && in.GetKey(static_cast<engine::Key>(PcKeyCode))) return true;
    for (int pad : padButtons_) {
        if (pad >= 0 && in.Controller().GetButton(static_cast<GamepadButton>(pad))) return true;
    }
    // The mouse button and the trigger belong to the fire action alone, so other actions end here.
    if (!fire_) return false;
    return (MouseFires(in) && in.GetMouseButton(engine::MouseButton::Left)) ||
           in.Controller().Trigger(engine::GamepadTrigger::Right) > kTriggerPressed;
}

bool Key::GetButtonUp() const {
    const Input& in = Input::Main();
    if (PcKeyCode >= 0 && in.GetKeyUp(static_cast<engine::Key>(PcKeyCode))) return true;
    for (int pad : padButtons_) {
        // One bound button going up is enough, even while another button for the same action is
        // still held.
        if (pad >= 0 && in.Controller().GetButtonUp(static_cast<GamepadButton>(pad))) return true;
    }
    return false;
}
