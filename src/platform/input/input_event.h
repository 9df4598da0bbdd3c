#pragma once
// The input events that change Input's state. Live SDL events, input scripts
// and recordings all speak this one vocabulary, so a replay goes through the
// same state code as the session it came from. Positions are pixels with a
// top-left origin.

#include "platform/input/gamepad.h"
#include "platform/input/key.h"
#include "platform/math/vec.h"

#include <string>
#include <variant>

namespace engine {

struct KeyEvent {
    Key key;
    bool down;
    bool operator==(const KeyEvent&) const = default;
};

// Characters typed this frame, UTF-8.
struct TextEvent {
    std::string text;
    bool operator==(const TextEvent&) const = default;
};

struct MouseMoveEvent {
    Vec2 position;
    bool operator==(const MouseMoveEvent&) const = default;
};

// Motion without a position, as relative mouse mode delivers it.
struct MouseDeltaEvent {
    Vec2 delta;
    bool operator==(const MouseDeltaEvent&) const = default;
};

struct MouseButtonEvent {
    MouseButton button;
    bool down;
    bool operator==(const MouseButtonEvent&) const = default;
};

// Positive scrolls away from the user.
struct WheelEvent {
    float delta;
    bool operator==(const WheelEvent&) const = default;
};

enum class TouchAction { Down, Move, Up, Cancel };

struct TouchEvent {
    int id;               // 0 and up
    TouchAction action;
    Vec2 position;        // unused by Up and Cancel
    bool operator==(const TouchEvent&) const = default;
};

struct ControllerEvent {
    int slot;
    bool connected;
    std::string name;
    bool operator==(const ControllerEvent&) const = default;
};

struct StickEvent {
    int slot;
    GamepadStick stick;
    Vec2 value;           // raw, before the dead zone
    bool operator==(const StickEvent&) const = default;
};

struct TriggerEvent {
    int slot;
    GamepadTrigger trigger;
    float value;
    bool operator==(const TriggerEvent&) const = default;
};

struct ButtonEvent {
    int slot;
    GamepadButton button;
    bool down;
    bool operator==(const ButtonEvent&) const = default;
};

// The device's rotation rate from its gyroscope, radians per second about
// the screen's axes: x across it (pitch), y along it (yaw), z out of it (roll).
struct GyroEvent {
    Vec3 rate;
    bool operator==(const GyroEvent&) const = default;
};

// The app left the screen (a phone's home button, a minimised window) or came back.
struct AppEvent {
    bool background;
    bool operator==(const AppEvent&) const = default;
};

using InputEvent = std::variant<KeyEvent, TextEvent, MouseMoveEvent, MouseDeltaEvent, MouseButtonEvent, WheelEvent,
                                TouchEvent, ControllerEvent, StickEvent, TriggerEvent, ButtonEvent, GyroEvent,
                                AppEvent>;

}  // namespace engine
