#pragma once
// One action that a keyboard, a mouse or a game controller can trigger, as
// game code polls it. The bindings (README, "Controls"):
//
//   walk W A S D (or the left stick) · jump Left Shift, A · use R, X
//   fire the left mouse button while the mouse looks around, the right trigger
//   weapons 1 to 6 · previous / next Q / E, the mouse wheel, LB / RB, D-pad left / right, Y
//   quicksave F5, D-pad up
//
// The axes have no key, and the in-game menu (Escape, Start) is the menus'
// own. With touch-only input (a phone) only the back key (Escape) arrives.

#include <array>
#include <string>

class Key {
public:
    enum class Axis { None = 0, Left = 1, Right = 2 };

    // The action's name picks its binding ("pistol", "nextWeapon", "fire", ...; any case).
    explicit Key(std::string name);

    Axis AxisType = Axis::None;
    std::string IconPath;
    int PcKeyCode = -1;  // the bound keyboard key (an engine::Key), -1 for none
    std::string Name;

    // The action's key went down this frame.
    bool GetButtonDown() const;
    // The action's key is held.
    bool GetButton() const;
    // The action's key went up this frame.
    bool GetButtonUp() const;

private:
    int wheel_ = 0;                 // +1: a wheel step up triggers it, -1: a step down
    std::array<int, 3> padButtons_{-1, -1, -1};  // engine::GamepadButton values, -1 for none
    bool fire_ = false;             // the mouse's left button and the controller's right trigger
};
