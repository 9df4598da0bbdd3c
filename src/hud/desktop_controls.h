#pragma once
// Keyboard, mouse and game-controller play beside the touch HUD. They feed
// the same inputs as the HUD controls: W/A/S/D and the controller's left
// stick walk like the movement stick; mouse motion (in mouse-look mode) and
// the right stick turn like a drag on the look pad; the jump key and the
// controller's A button press like the HUD's jump button. The bindings are
// the Key defaults (key.h).
//
// Space is taken (it switches the HUD's layout editing), so the jump key is
// Left Shift. Tab switches the mouse between looking around (cursor hidden)
// and acting as a finger on the HUD; mouse look holds only while the player
// is in control, so menus always get the cursor. With touch-only input (a
// phone) all of it reads neutral.

#include "hud/key.h"
#include "platform/input/key.h"
#include "platform/math/vec.h"

class DesktopControls {
public:
    static constexpr engine::Key MouseModeKey = engine::Key::Tab;
    // How fast the right stick turns at full deflection, in look-pad pixels per second.
    static constexpr float StickLookSpeed = 800;

    // The controller's left stick, -1..1 (x right, y forward).
    static engine::Vec2 MoveStick();
    // W/A/S/D as a stick: each axis -1, 0 or 1.
    static engine::Vec2 MoveKeys();
    // Walking by the keys or the controller.
    static bool Walking() { return MoveStick() != engine::Vec2{} || MoveKeys() != engine::Vec2{}; }
    // This frame's turn in look-pad pixels (x right, y up).
    static engine::Vec2 Look(float dt);
    static bool JumpDown();
    static bool JumpUp();

    // The player took or lost control; out of control every control here is neutral.
    static void SetInControl(bool inControl);
    static bool InControl() { return inControl_; }
    // Reads the mouse-mode key; once per frame.
    static void Update();

private:
    static void ApplyMouseMode();
    static const Key& Jump();
    static inline bool inControl_ = false;
    static inline bool mouseLook_ = true;
};
