/*
 * Builds SDL_Event values by hand, so tests can feed them to an event handler without real
 * devices. Each builder zeroes the whole union first, then fills in the type and the fields of the
 * matching member, leaving the rest at zero. VirtualController goes further and attaches a
 * joystick to SDL itself, because a controller event only names a device, which SDL must be able
 * to open.
 */
#pragma once
// Synthetic SDL events, as SDL would deliver them, for the bridge tests.

#include <SDL.h>

#include <cstring>

namespace engine::sdl_events {

inline SDL_Event Key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = code;
    return e;
}

inline SDL_Event Text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // At most one byte less than the buffer is copied, so the zeroed last byte still ends the
    // string; longer text is cut.
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    return e;
}

inline SDL_Event Motion(int x, int y, int xrel, int yrel, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    return e;
}

inline SDL_Event Button(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event Wheel(float dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The whole-step field truncates toward zero: 0.5 gives y 0, while preciseY keeps 0.5.
    e.wheel.y = static_cast<Sint32>(dy);
    e.wheel.preciseY = dy;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}

inline SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL gives which two meanings: a device index when a controller is added, an instance id when it
// is removed.
inline SDL_Event Device(Uint32 type, Sint32 which) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = which;
    return e;
}

inline SDL_Event Axis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

inline SDL_Event PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// A controller SDL opens like a plugged-in one; SDL maps virtual game
// controllers itself. Attach it after SdlInput has started SDL's
// controller subsystem.
class VirtualController {
public:
    VirtualController() {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index_ >= 0) instance_ = SDL_JoystickGetDeviceInstanceID(index_);
    }
    ~VirtualController() {
        // Indices shift as devices come and go; the instance id does not.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            // After a failed attach instance_ is still -1, which no listed device has, so nothing
            // is detached.
            if (SDL_JoystickGetDeviceInstanceID(i) == instance_) SDL_JoystickDetachVirtual(i);
        }
    }
    // A copy's destructor would detach the device while the original still uses it.
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    bool Attached() const { return index_ >= 0; }
    // index_ dates from the attach, so send this before an earlier device leaves and shifts it.
    SDL_Event Added() const { return Device(SDL_CONTROLLERDEVICEADDED, index_); }
    SDL_Event Removed() const { return Device(SDL_CONTROLLERDEVICEREMOVED, instance_); }
    SDL_JoystickID Instance() const { return instance_; }

private:
    int index_ = -1;
    SDL_JoystickID instance_ = -1;
};

}  // namespace engine::sdl_events
