/*
 * Translates SDL events into the engine's input events and feeds them to Input, passing those that
 * changed something to a recorder if one is set. HandleEvent sorts each SDL event to a handler,
 * which maps SDL's codes, ids and coordinates to the engine's and ends in Feed. Lists of open
 * controllers and fingers tie SDL's ids to small slots and ids. BeginFrame works the other way,
 * carrying rumble and the relative mouse mode from Input to SDL. The screen size has to be set
 * before touches can be placed.
 */
#include "platform/input/sdl_input.h"

#include "platform/input/script_playback.h"
#include "platform/log/log.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace engine {
namespace {

// Scancodes outside the letter, digit and function key runs. Two of them may share a key, as both
// Enter keys do.
constexpr std::pair<SDL_Scancode, Key> kScancodeKeys[] = {
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_KP_ENTER, Key::Return},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_AC_BACK, Key::Escape},  // Android's back button
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftCtrl},
    {SDL_SCANCODE_RCTRL, Key::RightCtrl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_CAPSLOCK, Key::CapsLock},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    {SDL_SCANCODE_BACKSLASH, Key::Backslash},
    {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, Key::Quote},
    {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_PERIOD, Key::Period},
    {SDL_SCANCODE_SLASH, Key::Slash},
    {SDL_SCANCODE_GRAVE, Key::Backquote},
};

// Valid only within a run of consecutive Key values; key.cpp checks the lengths of the runs used
// here.
Key Offset(Key first, int by) { return static_cast<Key>(static_cast<int>(first) + by); }

// Scancodes name positions on the keyboard, not the characters printed there, which is what Key
// stands for too. A key without an engine code gives nullopt and is dropped by the caller.
std::optional<Key> KeyFromScancode(SDL_Scancode code) {
    // SDL orders the digit row 1..9 then 0.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Offset(Key::A, code - SDL_SCANCODE_A);
    // SDL_SCANCODE_7 lies 6 after SDL_SCANCODE_1, and Digit1 plus 6 is Digit7. Zero needs its own
    // line because it follows 9 in SDL but precedes 1 in Key.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return Offset(Key::Digit1, code - SDL_SCANCODE_1);
    if (code == SDL_SCANCODE_0) return Key::Digit0;
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return Offset(Key::F1, code - SDL_SCANCODE_F1);
    for (auto [scancode, key] : kScancodeKeys) {
        if (scancode == code) return key;
    }
    return std::nullopt;
}

// Mice can have more buttons than the engine knows; those give nullopt and are ignored.
std::optional<MouseButton> MouseButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        case SDL_BUTTON_X1: return MouseButton::X1;
        case SDL_BUTTON_X2: return MouseButton::X2;
        default: return std::nullopt;
    }
}

constexpr std::pair<SDL_GameControllerButton, GamepadButton> kControllerButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
    {SDL_CONTROLLER_BUTTON_GUIDE, GamepadButton::Guide},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DPadRight},
};

// Buttons missing from the table, such as paddles, give nullopt.
std::optional<GamepadButton> GamepadButtonFromSdl(Uint8 button) {
    for (auto [sdl, ours] : kControllerButtons) {
        if (sdl == button) return ours;
    }
    return std::nullopt;
}

// SDL's axes span -32768..32767.
float AxisValue(Sint16 raw) { return std::max(-1.0f, static_cast<float>(raw) / 32767.0f); }

// Ids are handed out from 0 and reused once free, so scripts and game code
// see small numbers whatever ids the platform uses.
template <class T>
int LowestFreeId(const std::vector<T>& used, int T::*id) {
    // Always ends, since n used ids cannot cover all of 0..n. With 0 and 2 taken the answer is 1.
    for (int candidate = 0;; ++candidate) {
        if (std::none_of(used.begin(), used.end(), [&](const T& t) { return t.*id == candidate; })) return candidate;
    }
}

}  // namespace

// Turns a rotation rate from the device's axes to those of the screen as it is held. In landscape
// a rate of (1, 0, 0) becomes (0, 1, 0). The z axis points out of the screen whichever way it is
// turned, so z stays. Portrait and an unknown orientation leave the rate as it is.
Vec3 GyroOnScreen(Vec3 r, SDL_DisplayOrientation orientation) {
    // SDL names the turn from the natural orientation: "landscape" has the
    // device's right edge on top, "landscape flipped" its left edge.
    switch (orientation) {
        case SDL_ORIENTATION_LANDSCAPE: return {-r.y, r.x, r.z};
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return {r.y, -r.x, r.z};
        case SDL_ORIENTATION_PORTRAIT_FLIPPED: return {-r.x, -r.y, r.z};
        default: return r;
    }
}

SdlInput::SdlInput(Input& input) : input_(input) {
    // A failure here is logged but not fatal: keyboard, mouse and touch work without the
    // controller subsystem.
    controllersReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllersReady_) log::Error("Input: game controllers are unavailable: {}", SDL_GetError());
    OpenGyroscope();
    // Display events report only later turns, so the starting orientation is asked for here. The
    // query needs the video subsystem; without it the member's initial value stays.
    if (SDL_WasInit(SDL_INIT_VIDEO)) orientation_ = SDL_GetDisplayOrientation(0);
}

// Handles are closed before their subsystem is shut down. SDL counts the starts of a subsystem, so
// only those that succeeded here are matched with a quit.
SdlInput::~SdlInput() {
    for (const Controller& c : controllers_) SDL_GameControllerClose(c.handle);
    if (controllersReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (gyroscope_) SDL_SensorClose(gyroscope_);
    if (sensorsReady_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

// A desktop usually has none; then the gyroscope reads as absent and look is untouched.
void SdlInput::OpenGyroscope() {
    sensorsReady_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
    if (!sensorsReady_) return;
    // Takes the first gyroscope that opens; one that fails to open is passed over for the next.
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_GYRO) continue;
        gyroscope_ = SDL_SensorOpen(i);
        if (gyroscope_) {
            log::Info("Input: gyroscope {}", SDL_SensorGetName(gyroscope_) ? SDL_SensorGetName(gyroscope_) : "");
            return;
        }
    }
}

void SdlInput::OnSensor(const SDL_SensorEvent& e) {
    // Sensor events carry an instance id, which has to match the one opened here.
    if (!gyroscope_ || e.which != SDL_SensorGetInstanceID(gyroscope_)) return;
    Feed(GyroEvent{GyroOnScreen({e.data[0], e.data[1], e.data[2]}, orientation_)});
}

void SdlInput::OnDisplay(const SDL_DisplayEvent& e) {
    // Display events also cover other changes, in which data1 is not an orientation.
    if (e.event != SDL_DISPLAYEVENT_ORIENTATION) return;
    orientation_ = static_cast<SDL_DisplayOrientation>(e.data1);
    log::Info("Input: the screen turned ({})", e.data1);
}

void SdlInput::OnControllerSensor(const SDL_ControllerSensorEvent& e) {
    // A device gyroscope wins; a controller's stands in on a desktop.
    if (gyroscope_ || e.sensor != SDL_SENSOR_GYRO) return;
    const Controller* c = FindController(e.which);
    // Only the controller Input currently uses may steer by gyroscope; others lying around would
    // add their own motion. Its rate skips GyroOnScreen because a controller does not turn with
    // the display.
    if (c && c->slot == input_.Controller().Slot()) Feed(GyroEvent{{e.data[0], e.data[1], e.data[2]}});
}

// Plays a pending rumble on the controller in Input's current slot. Nothing happens without a
// request, without a controller in that slot or when it has no rumble support.
void SdlInput::PlayRumble() {
    std::optional<Input::Rumble> rumble = input_.TakeRumble();
    if (!rumble) return;
    const Controller* c = nullptr;
    for (const Controller& each : controllers_) {
        if (each.slot == input_.Controller().Slot()) c = &each;
    }
    if (!c || !SDL_GameControllerHasRumble(c->handle)) return;
    // Strength must be within 0..1 for the product to fit 16 bits: 0.5 gives 32767. Both motors
    // run at the same strength, and 0.25 seconds becomes 250 milliseconds.
    const auto strength = static_cast<Uint16>(rumble->strength * 0xFFFF);
    SDL_GameControllerRumble(c->handle, strength, strength, static_cast<Uint32>(rumble->seconds * 1000));
}

void SdlInput::OnWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
        // A button released outside the window never reports its release.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Releases go out for every button, held or not; Feed records just those that Apply
            // reports as a change.
            for (std::size_t b = 0; b < kMouseButtonCount; ++b) Feed(MouseButtonEvent{static_cast<MouseButton>(b), false});
            break;
        // A minimised window is a desktop's background.
        case SDL_WINDOWEVENT_MINIMIZED: Feed(AppEvent{true}); break;
        case SDL_WINDOWEVENT_RESTORED: Feed(AppEvent{false}); break;
        default: break;
    }
}

// Call once per frame, before the frame's SDL events are handled, so that they land in the new
// frame.
void SdlInput::BeginFrame() {
    input_.BeginFrame();
    PlayRumble();
    bool wanted = input_.RelativeMouseMode();
    // SDL is called only when the wish changes, not on each frame.
    if (wanted == relativeApplied_) return;
    // Stored before the call and kept even if it fails, so a platform without this mode logs one
    // error per change rather than one per frame.
    relativeApplied_ = wanted;
    if (SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE) != 0) {
        log::Error("Input: relative mouse mode is unavailable: {}", SDL_GetError());
    }
}

// Takes the size in drawable pixels, the unit of the positions fed to Input. While it is not
// positive, touches are dropped and mouse positions pass unscaled.
void SdlInput::SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL repeats the key-down event while a key is held; only the first is a press.
            if (event.key.repeat) break;
            if (std::optional<Key> key = KeyFromScancode(event.key.keysym.scancode)) {
                Feed(KeyEvent{*key, event.type == SDL_KEYDOWN});
            }
            break;
        // Text comes as its own event, separate from key presses, because the keyboard layout and
        // input methods decide which characters result.
        case SDL_TEXTINPUT: Feed(TextEvent{event.text.text}); break;
        case SDL_MOUSEMOTION: OnMouseMotion(event.motion); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: OnMouseButton(event.button); break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports the opposite sign, so it is turned back: -1.5 flipped is fed
            // as 1.5.
            Feed(WheelEvent{event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                             : event.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: OnFinger(event.tfinger); break;
        case SDL_CONTROLLERDEVICEADDED: OnControllerAdded(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: OnControllerRemoved(event.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION: OnControllerAxis(event.caxis); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: OnControllerButton(event.cbutton); break;
        case SDL_WINDOWEVENT: OnWindow(event.window); break;
        case SDL_DISPLAYEVENT: OnDisplay(event.display); break;
        case SDL_APP_WILLENTERBACKGROUND:
            // Fingers are cancelled before the app event, so no touch stays down while the app is
            // away and the ids are free again when it returns.
            CancelAllFingers();
            Feed(AppEvent{true});
            break;
        case SDL_APP_DIDENTERFOREGROUND: Feed(AppEvent{false}); break;
        case SDL_SENSORUPDATE: OnSensor(event.sensor); break;
        case SDL_CONTROLLERSENSORUPDATE: OnControllerSensor(event.csensor); break;
        default: break;
    }
}

// The handlers' one way into Input, which keeps the recording in step with what was applied.
// Events that changed nothing are not recorded, and the frame number is the one Input is in now. A
// new handler that called Apply directly would be missing from recordings.
void SdlInput::Feed(const InputEvent& event) {
    if (input_.Apply(event) && recorder_) recorder_->Record(input_.Frame(), event);
}

void SdlInput::OnMouseMotion(const SDL_MouseMotionEvent& e) {
    // SDL mirrors touches as mouse events; they already arrive as fingers.
    if (e.which == SDL_TOUCH_MOUSEID) return;
    // In relative mode the cursor's position means nothing, so only the motion is fed. It is not
    // scaled to pixels and stays in SDL's whole units.
    if (input_.RelativeMouseMode()) {
        Feed(MouseDeltaEvent{{static_cast<float>(e.xrel), static_cast<float>(e.yrel)}});
        return;
    }
    Vec2 scale = MouseScale(e.windowID);
    Feed(MouseMoveEvent{{e.x * scale.x, e.y * scale.y}});
}

void SdlInput::OnMouseButton(const SDL_MouseButtonEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    std::optional<MouseButton> button = MouseButtonFromSdl(e.button);
    if (!button) return;
    // The press lands where SDL says it did, even if no motion came first.
    if (!input_.RelativeMouseMode()) {
        // The move goes first, so that the button event finds the pointer already in place.
        Vec2 scale = MouseScale(e.windowID);
        Feed(MouseMoveEvent{{e.x * scale.x, e.y * scale.y}});
    }
    Feed(MouseButtonEvent{*button, e.state == SDL_PRESSED});
}

// Window coordinates to drawable pixels (they differ on high-density screens).
Vec2 SdlInput::MouseScale(Uint32 windowId) const {
    // A 1280x720 window drawn at 2560x1440 gives a scale of 2, so a click at (100, 50) is fed as
    // (200, 100). An unknown window or an unset screen size leaves w and h at 0, and the scale
    // falls back to 1.
    SDL_Window* window = width_ > 0 ? SDL_GetWindowFromID(windowId) : nullptr;
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) return {1, 1};
    return {static_cast<float>(width_) / w, static_cast<float>(height_) / h};
}

// SDL gives finger positions as fractions of the window: 0.5 on a width of 1920 is pixel 960.
Vec2 SdlInput::FingerPosition(const SDL_TouchFingerEvent& e) const {
    return {e.x * static_cast<float>(width_), e.y * static_cast<float>(height_)};
}

void SdlInput::OnFinger(const SDL_TouchFingerEvent& e) {
    // SDL can mirror the mouse as a touch; the mouse is a pointer already.
    if (e.touchId == SDL_MOUSE_TOUCHID) return;
    // Without a size, touches would all land at (0, 0), the top-left corner.
    if (width_ <= 0 || height_ <= 0) {
        log::Error("Input: a touch arrived before the screen size was set; ignoring it");
        return;
    }
    // Finger ids are unique only within one touch device, so both ids are compared.
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [&](const Finger& f) { return f.device == e.touchId && f.finger == e.fingerId; });
    Vec2 position = FingerPosition(e);
    if (e.type == SDL_FINGERDOWN) {
        // A second down for a finger already listed keeps its id, and Input sees another Down for
        // that id.
        if (it == fingers_.end()) {
            // The id is chosen before the insert, so the new finger does not count as a user of
            // it.
            it = fingers_.insert(fingers_.end(), Finger{e.touchId, e.fingerId, LowestFreeId(fingers_, &Finger::id)});
        }
        Feed(TouchEvent{it->id, TouchAction::Down, position});
        return;
    }
    if (it == fingers_.end()) return;  // went down before we were listening
    // Lifts pass through here too: the Up event below carries no position, so the last one is
    // delivered as a move.
    Feed(TouchEvent{it->id, TouchAction::Move, position});
    if (e.type == SDL_FINGERUP) {
        Feed(TouchEvent{it->id, TouchAction::Up, {}});
        // Erasing frees the id for the next finger, so it has to come after the last use of the
        // iterator.
        fingers_.erase(it);
    }
}

void SdlInput::CancelAllFingers() {
    // Input hears of each cancel while the ids are still listed; clearing first would leave
    // nothing to loop over. Later motion from these fingers is ignored until they go down again.
    for (const Finger& f : fingers_) Feed(TouchEvent{f.id, TouchAction::Cancel, {}});
    fingers_.clear();
}

void SdlInput::OnControllerAdded(int deviceIndex) {
    // SDL also reports the controllers present at start-up; some arrive twice.
    if (FindController(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        log::Error("Input: cannot open game controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    // Picked before the controller joins the list. If slots 0 and 1 are in use and 0 is unplugged,
    // the next controller gets slot 0.
    int slot = LowestFreeId(controllers_, &Controller::slot);
    controllers_.push_back({instance, handle, slot});
    // SDL sends no controller sensor events until the sensor is switched on.
    if (SDL_GameControllerHasSensor(handle, SDL_SENSOR_GYRO)) SDL_GameControllerSetSensorEnabled(handle, SDL_SENSOR_GYRO, SDL_TRUE);
    const char* name = SDL_GameControllerName(handle);
    // SDL may have no name for a controller and returns null, which becomes an empty name.
    Feed(ControllerEvent{slot, true, name ? name : ""});
}

void SdlInput::OnControllerRemoved(SDL_JoystickID instance) {
    auto it = std::find_if(controllers_.begin(), controllers_.end(),
                           [&](const Controller& c) { return c.instance == instance; });
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->handle);
    // Copied out because the erase ends the iterator's life, and the event still needs the slot.
    int slot = it->slot;
    controllers_.erase(it);
    Feed(ControllerEvent{slot, false, {}});
}

void SdlInput::OnControllerAxis(const SDL_ControllerAxisEvent& e) {
    const Controller* c = FindController(e.which);
    if (!c) return;
    // Dividing by 32767 makes full right exactly 1; full left, -32768, would come to just below -1
    // and is clamped to -1.
    float value = AxisValue(e.value);
    switch (e.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_LEFTY:
        case SDL_CONTROLLER_AXIS_RIGHTX:
        case SDL_CONTROLLER_AXIS_RIGHTY: {
            bool left = e.axis == SDL_CONTROLLER_AXIS_LEFTX || e.axis == SDL_CONTROLLER_AXIS_LEFTY;
            GamepadStick stick = left ? GamepadStick::Left : GamepadStick::Right;
            // SDL reports one axis at a time but StickEvent holds both, so the other is taken from
            // the stick's present state. With the stick at (0.5, 0), a y reading of 32767 feeds
            // (0.5, -1). Starting from zero instead would make the axes wipe each other out.
            const Gamepad* pad = input_.ControllerInSlot(c->slot);
            Vec2 v = pad ? pad->RawStick(stick) : Vec2{};
            // SDL's y grows downwards; ours grows away from the player.
            if (e.axis == SDL_CONTROLLER_AXIS_LEFTX || e.axis == SDL_CONTROLLER_AXIS_RIGHTX) {
                v.x = value;
            } else {
                v.y = -value;
            }
            Feed(StickEvent{c->slot, stick, v});
            break;
        }
        // SDL's triggers rest at 0 and go up to 32767, so the value is already 0..1.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: Feed(TriggerEvent{c->slot, GamepadTrigger::Left, value}); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: Feed(TriggerEvent{c->slot, GamepadTrigger::Right, value}); break;
        default: break;
    }
}

void SdlInput::OnControllerButton(const SDL_ControllerButtonEvent& e) {
    const Controller* c = FindController(e.which);
    std::optional<GamepadButton> button = GamepadButtonFromSdl(e.button);
    // Input from a controller that is not open here, or a button with no engine counterpart, is
    // dropped.
    if (c && button) Feed(ButtonEvent{c->slot, *button, e.state == SDL_PRESSED});
}

// Null for an instance that is not open. The pointer leads into controllers_, so it must not be
// kept across adding or removing a controller.
const SdlInput::Controller* SdlInput::FindController(SDL_JoystickID instance) const {
    auto it = std::find_if(controllers_.begin(), controllers_.end(),
                           [&](const Controller& c) { return c.instance == instance; });
    return it == controllers_.end() ? nullptr : &*it;
}

}  // namespace engine
