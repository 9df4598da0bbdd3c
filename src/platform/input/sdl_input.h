#pragma once
// The bridge from SDL to Input, for the app's main loop only: game code
// includes input.h and never sees SDL. Turns SDL events into input events,
// maps SDL's finger and joystick ids to small stable ids, opens and closes
// game controllers (SDL's built-in mapping database names their buttons),
// and hands each state change to a recorder when one is set. Per frame:
//
//   sdl.BeginFrame();
//   while (SDL_PollEvent(&event)) sdl.HandleEvent(event);
//
// (A scripted run does input.BeginFrame(); player.PlayFrame(input); instead.)

#include "platform/input/input.h"

#include <SDL.h>

#include <vector>

namespace engine {

class InputRecorder;

// A device gyroscope's rate (about the axes of the device held upright, in
// its natural orientation) about the axes of the screen as the display is
// turned: x to the screen's right, y to its top, z out of it.
Vec3 GyroOnScreen(Vec3 deviceRate, SDL_DisplayOrientation orientation);

class SdlInput {
public:
    explicit SdlInput(Input& input);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Input::BeginFrame, plus the game's relative-mouse and rumble requests passed on to SDL.
    void BeginFrame();
    void HandleEvent(const SDL_Event& event);

    // Drawable size in pixels; SDL's touch coordinates are 0..1 of it.
    void SetScreenSize(int width, int height);
    void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }

private:
    struct Finger {
        SDL_TouchID device;
        SDL_FingerID finger;
        int id;
    };
    struct Controller {
        SDL_JoystickID instance;
        SDL_GameController* handle;
        int slot;
    };

    void Feed(const InputEvent& event);
    void OnMouseMotion(const SDL_MouseMotionEvent& e);
    void OnMouseButton(const SDL_MouseButtonEvent& e);
    void OnFinger(const SDL_TouchFingerEvent& e);
    void OnControllerAdded(int deviceIndex);
    void OnControllerRemoved(SDL_JoystickID instance);
    void OnControllerAxis(const SDL_ControllerAxisEvent& e);
    void OnControllerButton(const SDL_ControllerButtonEvent& e);
    void CancelAllFingers();
    void OpenGyroscope();
    void OnSensor(const SDL_SensorEvent& e);
    void OnControllerSensor(const SDL_ControllerSensorEvent& e);
    void OnWindow(const SDL_WindowEvent& e);
    void OnDisplay(const SDL_DisplayEvent& e);
    void PlayRumble();
    Vec2 MouseScale(Uint32 windowId) const;
    Vec2 FingerPosition(const SDL_TouchFingerEvent& e) const;
    const Controller* FindController(SDL_JoystickID instance) const;

    Input& input_;
    InputRecorder* recorder_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool controllersReady_ = false;
    bool relativeApplied_ = false;
    bool sensorsReady_ = false;
    SDL_Sensor* gyroscope_ = nullptr;  // the device's own (a phone's); controllers report theirs as events
    SDL_DisplayOrientation orientation_ = SDL_ORIENTATION_UNKNOWN;  // how the screen is turned, for the gyroscope
    std::vector<Finger> fingers_;
    std::vector<Controller> controllers_;
};

}  // namespace engine
