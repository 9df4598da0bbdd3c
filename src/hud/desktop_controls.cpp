#include "hud/desktop_controls.h"

#include "platform/input/input.h"

using engine::GamepadButton;
using engine::GamepadStick;
using engine::Input;
using engine::Vec2;

Vec2 DesktopControls::MoveStick() {
    return inControl_ ? Input::Main().Controller().Stick(GamepadStick::Left) : Vec2{};
}

Vec2 DesktopControls::Look(float dt) {
    if (!inControl_) return {};
    const Input& in = Input::Main();
    Vec2 look = in.Controller().Stick(GamepadStick::Right) * (StickLookSpeed * dt);
    if (in.RelativeMouseMode()) {
        const Vec2 mouse = in.MouseDelta();
        look = look + Vec2{mouse.x, -mouse.y};  // the mouse counts y down, the pad y up
    }
    return look;
}

bool DesktopControls::JumpDown() {
    const Input& in = Input::Main();
    return inControl_ && (in.GetKeyDown(JumpKey) || in.Controller().GetButtonDown(GamepadButton::A));
}

bool DesktopControls::JumpUp() {
    const Input& in = Input::Main();
    return in.GetKeyUp(JumpKey) || in.Controller().GetButtonUp(GamepadButton::A);
}

void DesktopControls::SetInControl(bool inControl) {
    inControl_ = inControl;
    ApplyMouseMode();
}

void DesktopControls::Update() {
    if (!Input::Main().GetKeyDown(MouseModeKey)) return;
    mouseLook_ = !mouseLook_;
    ApplyMouseMode();
}

void DesktopControls::ApplyMouseMode() { Input::Main().SetRelativeMouseMode(inControl_ && mouseLook_); }
