#pragma once
// What the player is pressing, frame by frame: keys, mouse, touches and game
// controllers. Game code only queries; the app starts each frame with
// BeginFrame and then feeds that frame's events, live (SdlInput) or from an
// input script (InputScriptPlayer). No platform type appears here.

#include "platform/input/button_states.h"
#include "platform/input/gamepad.h"
#include "platform/input/input_event.h"
#include "platform/input/key.h"
#include "platform/input/pointers.h"
#include "platform/math/vec.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Input {
public:
    // The input the game reads: the running engine's, or a process-wide
    // default (tests feed it with Apply).
    static Input& Main();
    static void SetMain(Input* input);

    // Clears the edges (down/up), typed text, deltas and ended touches of
    // the frame before.
    void BeginFrame();
    // Returns whether the event changed anything: key repeats, moves to the
    // same place and input for an absent controller do not.
    bool Apply(const InputEvent& event);
    // 0 on the first frame of the run, -1 before it.
    int Frame() const { return frame_; }

    bool GetKey(Key key) const { return keys_.Held(Index(key)); }
    bool GetKeyDown(Key key) const { return keys_.Down(Index(key)); }
    bool GetKeyUp(Key key) const { return keys_.Up(Index(key)); }
    bool AnyKeyDown() const { return keys_.AnyDown(); }
    // Characters typed this frame (UTF-8), in order.
    const std::string& Text() const { return text_; }

    Vec2 MousePosition() const { return mousePosition_; }
    // Motion this frame, from moves and from relative mode alike.
    Vec2 MouseDelta() const { return mousePosition_ - mouseFrameStart_ + relativeMotion_; }
    float WheelDelta() const { return wheel_; }
    bool GetMouseButton(MouseButton b) const { return mouseButtons_.Held(Index(b)); }
    bool GetMouseButtonDown(MouseButton b) const { return mouseButtons_.Down(Index(b)); }
    bool GetMouseButtonUp(MouseButton b) const { return mouseButtons_.Up(Index(b)); }
    // Mouse look: the cursor hides and stays put, motion arrives as deltas.
    // The platform layer applies the request at the next frame.
    // Never granted with touch-only input.
    void SetRelativeMouseMode(bool on) { relativeMouse_ = on && !touchOnly_; }
    bool RelativeMouseMode() const { return relativeMouse_; }

    std::span<const Touch> Touches() const { return pointers_.Fingers(); }
    // Touches plus the mouse (id Touch::kMouseId) while its left button is
    // held, so UI code handles both alike.
    std::span<const Touch> Pointers() const { return pointers_.All(); }
    const Touch* FindPointer(int id) const { return pointers_.Find(id); }

    // The first connected controller, or a neutral disconnected one.
    const Gamepad& Controller() const;
    const Gamepad* ControllerInSlot(int slot) const;
    // In the order they were connected.
    std::span<const Gamepad> Controllers() const { return gamepads_; }
    bool ControllerConnectedThisFrame() const { return controllerConnected_; }
    bool ControllerDisconnectedThisFrame() const { return controllerDisconnected_; }
    void SetStickDeadZone(float radius);
    // A shake of the controller (where it can), strength 0..1, for the
    // platform layer to play at the next frame; a later request replaces it.
    struct Rumble {
        float strength;
        float seconds;
    };
    void RequestRumble(float strength, float seconds);
    std::optional<Rumble> TakeRumble() { return std::exchange(rumble_, std::nullopt); }

    // The gyroscope's latest rate (GyroEvent), zero without one.
    bool HasGyro() const { return hasGyro_; }
    Vec3 GyroRate() const { return gyroRate_; }

    bool InBackground() const { return background_; }
    bool WentToBackgroundThisFrame() const { return wentToBackground_; }

    // As on a phone: no keyboard but the back key, no mouse but as a finger,
    // no controller. Input of those kinds is dropped as it arrives.
    void SetTouchOnly(bool on);
    bool TouchOnly() const { return touchOnly_; }

private:
    template <class E>
    static constexpr std::size_t Index(E e) { return static_cast<std::size_t>(e); }

    bool On(const KeyEvent& e);
    bool On(const TextEvent& e);
    bool On(const MouseMoveEvent& e);
    bool On(const MouseDeltaEvent& e);
    bool On(const MouseButtonEvent& e);
    bool On(const WheelEvent& e);
    bool On(const TouchEvent& e);
    bool On(const ControllerEvent& e);
    bool On(const StickEvent& e);
    bool On(const TriggerEvent& e);
    bool On(const ButtonEvent& e);
    bool On(const GyroEvent& e);
    bool On(const AppEvent& e);
    bool Accepts(const InputEvent& event) const;
    Gamepad* FindGamepad(int slot);

    int frame_ = -1;
    ButtonStates<kKeyCount> keys_;
    std::string text_;

    ButtonStates<kMouseButtonCount> mouseButtons_;
    Vec2 mousePosition_;
    Vec2 mouseFrameStart_;
    bool mouseKnown_ = false;  // a position has been reported
    Vec2 relativeMotion_;
    float wheel_ = 0;
    bool relativeMouse_ = false;

    PointerSet pointers_;

    std::vector<Gamepad> gamepads_;
    float deadZone_ = Gamepad::kDefaultDeadZone;
    bool controllerConnected_ = false;
    bool controllerDisconnected_ = false;
    std::optional<Rumble> rumble_;

    bool hasGyro_ = false;
    Vec3 gyroRate_;
    bool background_ = false;
    bool wentToBackground_ = false;
    bool touchOnly_ = false;
};

}  // namespace engine
