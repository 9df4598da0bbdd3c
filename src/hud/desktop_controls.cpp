/*
 * Polls the engine's input and turns it into movement, look and jump values. The shared inControl_
 * flag gates movement, look and the jump press, and together with mouseLook_ it decides the
 * relative mouse mode. Whoever changes either flag must call ApplyMouseMode afterwards, or the
 * mouse stays in its old mode.
 */
#include "hud/desktop_controls.h"

#include "platform/input/input.h"

using engine::GamepadStick;
using engine::Input;
using engine::Vec2;

Vec2 DesktopControls::MoveStick() {
    return inControl_ ? Input::Main().Controller().Stick(GamepadStick::Left) : Vec2{};
}

Vec2 DesktopControls::MoveKeys() {
    if (!inControl_) return {};
    static const Key forward("forward"), backward("backward"), left("left"), right("right");
    Vec2 keys;
    // With opposite keys held together, forward beats backward, and left beats right below.
    if (forward.GetButton()) keys.y = 1;
    else if (backward.GetButton()) keys.y = -1;
    if (left.GetButton()) keys.x = -1;
    else if (right.GetButton()) keys.x = 1;
    return keys;
}

Vec2 DesktopControls::Look(float dt) {
    if (!inControl_) return {};
    const Input& in = Input::Main();
    // The stick gives a rate, so it is scaled by time: full deflection over 0.016 s turns 12.8
    // pixels. The mouse delta is already a distance and takes no dt.
    Vec2 look = in.Controller().Stick(GamepadStick::Right) * (StickLookSpeed * dt);
    if (in.RelativeMouseMode()) {
        const Vec2 mouse = in.MouseDelta();
        look = look + Vec2{mouse.x, -mouse.y};  // the mouse counts y down, the pad y up
    }
    return look;
}

const Key& DesktopControls::Jump() {
    static const Key jump("jump");
    return jump;
}

bool DesktopControls::JumpDown() { return inControl_ && Jump().GetButtonDown(); }

bool DesktopControls::JumpUp() { return Jump().GetButtonUp(); }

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
