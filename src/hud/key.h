#pragma once
// One action that a keyboard, a mouse or a game controller can trigger, as
// game code polls it. The weapon actions are bound: 1 to 6 pick a weapon,
// Q and E (and the mouse wheel, and the controller's shoulder buttons) step
// to the previous and next one, and the left mouse button (while the mouse
// looks around) or the controller's right trigger fires; F5 quicksaves. Every other action
// has no binding yet and never reports a press.

#include <string>

class Key {
public:
    enum class Axis { None = 0, Left = 1, Right = 2 };

    // The action's name picks its binding ("pistol", "nextWeapon", "fire", ...).
    explicit Key(std::string name);

    Axis AxisType = Axis::None;
    std::string IconPath;
    int PcKeyCode = -1;  // the bound keyboard key (an engine::Key), -1 for none
    std::string Name;

    // The action's key went down this frame.
    bool GetButtonDown() const;
    // The action's key is held (the trigger).
    bool GetButton() const;

private:
    int wheel_ = 0;      // +1: a wheel step up triggers it, -1: a step down
    int padButton_ = -1;  // an engine::GamepadButton, -1 for none
    bool fire_ = false;   // the mouse's left button and the controller's right trigger
};
