#include "hud/key.h"

#include "platform/input/input.h"

#include <array>
#include <string_view>

using engine::GamepadButton;
using engine::Input;

namespace {

struct Binding {
    std::string_view action;
    engine::Key key;
    int wheel = 0;
    int padButton = -1;
    bool fire = false;
};

constexpr int Pad(GamepadButton b) { return static_cast<int>(b); }

// Wheel up steps back, as in the classic shooters.
constexpr std::array kBindings{
    Binding{"pistol", engine::Key::Digit1},
    Binding{"shotgun", engine::Key::Digit2},
    Binding{"machinegun", engine::Key::Digit3},
    Binding{"rifle", engine::Key::Digit4},
    Binding{"plasmagun", engine::Key::Digit5},
    Binding{"telegun", engine::Key::Digit6},
    Binding{"previousWeapon", engine::Key::Q, +1, Pad(GamepadButton::LeftShoulder)},
    Binding{"nextWeapon", engine::Key::E, -1, Pad(GamepadButton::RightShoulder)},
    Binding{"fire", engine::Key::Count, 0, -1, true},
    Binding{"quickSave", engine::Key::F5},
    Binding{"use", engine::Key::R},
};

constexpr float kTriggerPressed = 0.5f;

// The mouse fires only while it looks around: as a pointer it presses the
// HUD's own fire button instead.
bool MouseFires(const Input& in) { return in.RelativeMouseMode(); }

}  // namespace

Key::Key(std::string name) : Name(std::move(name)) {
    for (const Binding& b : kBindings) {
        if (b.action != Name) continue;
        if (b.key != engine::Key::Count) PcKeyCode = static_cast<int>(b.key);
        wheel_ = b.wheel;
        padButton_ = b.padButton;
        fire_ = b.fire;
    }
}

bool Key::GetButtonDown() const {
    const Input& in = Input::Main();
    if (PcKeyCode >= 0 && in.GetKeyDown(static_cast<engine::Key>(PcKeyCode))) return true;
    if (wheel_ != 0 && in.WheelDelta() * static_cast<float>(wheel_) > 0) return true;
    if (padButton_ >= 0 && in.Controller().GetButtonDown(static_cast<GamepadButton>(padButton_))) return true;
    return fire_ && MouseFires(in) && in.GetMouseButtonDown(engine::MouseButton::Left);
}

bool Key::GetButton() const {
    const Input& in = Input::Main();
    if (PcKeyCode >= 0 && in.GetKey(static_cast<engine::Key>(PcKeyCode))) return true;
    if (padButton_ >= 0 && in.Controller().GetButton(static_cast<GamepadButton>(padButton_))) return true;
    if (!fire_) return false;
    return (MouseFires(in) && in.GetMouseButton(engine::MouseButton::Left)) ||
           in.Controller().Trigger(engine::GamepadTrigger::Right) > kTriggerPressed;
}
