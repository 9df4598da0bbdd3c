/*
 * Keeps the input state that game code queries and changes it one event at a time. Apply first
 * drops what touch-only mode refuses, then hands the event to the On overload for its type, which
 * updates the state and reports whether anything changed. BeginFrame has to run before a frame's
 * events, because it wipes the per-frame edges, text and motion while held buttons, positions and
 * connected controllers carry over. The left mouse button also feeds the pointer set that holds
 * the touches, under its own id.
 */
#include "platform/input/input.h"

#include "platform/log/log.h"

#include <algorithm>

namespace engine {

namespace {
Input* g_main = nullptr;
}

Input& Input::Main() {
    static Input fallback;
    // The fallback answers while no input is set, so callers get a usable reference in either
    // case.
    return g_main ? *g_main : fallback;
}

void Input::SetMain(Input* input) { g_main = input; }

namespace {

// Serves const and mutable lists alike: the return type follows the constness of pads. The front()
// call is never evaluated, so an empty list is fine.
template <class Pads>
auto FindSlot(Pads& pads, int slot) -> decltype(&pads.front()) {
    auto it = std::find_if(pads.begin(), pads.end(), [&](const Gamepad& g) { return g.Slot() == slot; });
    return it == pads.end() ? nullptr : &*it;
}

}  // namespace

void Input::BeginFrame() {
    ++frame_;
    keys_.BeginFrame();
    text_.clear();
    mouseButtons_.BeginFrame();
    // MouseDelta measures from this point, so a mouse that does not move this frame reads as zero.
    mouseFrameStart_ = mousePosition_;
    relativeMotion_ = {};
    wheel_ = 0;
    pointers_.BeginFrame();
    for (Gamepad& g : gamepads_) g.BeginFrame();
    controllerConnected_ = false;
    controllerDisconnected_ = false;
    wentToBackground_ = false;
}

bool Input::Apply(const InputEvent& event) {
    if (!Accepts(event)) return false;
    return std::visit([this](const auto& e) { return On(e); }, event);
}

// In touch-only mode moves, touches, gyro and app events still pass, along with Escape and the
// left mouse button.
bool Input::Accepts(const InputEvent& event) const {
    if (!touchOnly_) return true;
    if (const auto* key = std::get_if<KeyEvent>(&event)) return key->key == Key::Escape;  // the back key
    // The mouse stands in for a finger: it points and presses, nothing else.
    if (const auto* button = std::get_if<MouseButtonEvent>(&event)) return button->button == MouseButton::Left;
    return !std::holds_alternative<MouseDeltaEvent>(event) && !std::holds_alternative<WheelEvent>(event) &&
           !std::holds_alternative<TextEvent>(event) && !std::holds_alternative<ControllerEvent>(event) &&
           !std::holds_alternative<StickEvent>(event) && !std::holds_alternative<TriggerEvent>(event) &&
           !std::holds_alternative<ButtonEvent>(event);
}

void Input::SetTouchOnly(bool on) {
    touchOnly_ = on;
    if (on) relativeMouse_ = false;
}

bool Input::On(const GyroEvent& e) {
    // The first report counts as a change even when its rate is zero, since HasGyro turns true.
    const bool changed = !hasGyro_ || e.rate != gyroRate_;
    hasGyro_ = true;
    gyroRate_ = e.rate;
    return changed;
}

bool Input::On(const AppEvent& e) {
    if (e.background == background_) return false;
    background_ = e.background;
    // Stays set when the app leaves and returns within one frame, so the departure can still be
    // seen.
    wentToBackground_ = wentToBackground_ || e.background;
    return true;
}

void Input::RequestRumble(float strength, float seconds) {
    if (touchOnly_ || !Controller().Connected()) return;
    rumble_ = Rumble{std::clamp(strength, 0.0f, 1.0f), std::max(seconds, 0.0f)};
}

bool Input::On(const KeyEvent& e) {
    // The bitset's operator[] checks no bounds, so an index past the end has to be refused before
    // Press or Release.
    if (Index(e.key) >= kKeyCount) return false;
    return e.down ? keys_.Press(Index(e.key)) : keys_.Release(Index(e.key));
}

bool Input::On(const TextEvent& e) {
    text_ += e.text;
    return !e.text.empty();
}

bool Input::On(const MouseMoveEvent& e) {
    // A first report of exactly (0, 0) equals the initial position but still counts, because it
    // makes the position known.
    if (e.position == mousePosition_ && mouseKnown_) return false;
    // The first position a window reports is where the mouse was, not a move from (0, 0).
    if (!mouseKnown_) mouseFrameStart_ = e.position;
    mouseKnown_ = true;
    mousePosition_ = e.position;
    pointers_.Move(Touch::kMouseId, mousePosition_);
    return true;
}

bool Input::On(const MouseDeltaEvent& e) {
    relativeMotion_ += e.delta;
    return e.delta != Vec2{};
}

bool Input::On(const MouseButtonEvent& e) {
    if (Index(e.button) >= kMouseButtonCount) return false;
    if (!e.down) {
        // A release without a matching press stops here and never reaches the pointer set.
        if (!mouseButtons_.Release(Index(e.button))) return false;
        if (e.button == MouseButton::Left) pointers_.Release(Touch::kMouseId);
        return true;
    }
    if (!mouseButtons_.Press(Index(e.button))) return false;
    if (e.button == MouseButton::Left) pointers_.Press(Touch::kMouseId, mousePosition_);
    return true;
}

bool Input::On(const WheelEvent& e) {
    wheel_ += e.delta;
    return e.delta != 0;
}

bool Input::On(const TouchEvent& e) {
    if (e.id < 0) {
        log::Error("Input: touch id {} is negative; ids below 0 belong to the mouse", e.id);
        return false;
    }
    switch (e.action) {
        case TouchAction::Down: return pointers_.Press(e.id, e.position);
        case TouchAction::Move: return pointers_.Move(e.id, e.position);
        case TouchAction::Up: return pointers_.Release(e.id, TouchPhase::Ended);
        case TouchAction::Cancel: return pointers_.Release(e.id, TouchPhase::Canceled);
    }
    return false;
}

bool Input::On(const ControllerEvent& e) {
    auto it = std::find_if(gamepads_.begin(), gamepads_.end(), [&](const Gamepad& g) { return g.Slot() == e.slot; });
    if (e.connected) {
        // A slot holds one controller, so a repeated connect changes nothing. A negative slot
        // would make the new pad read as disconnected.
        if (it != gamepads_.end() || e.slot < 0) return false;
        // Growing the list can move the pads, and erasing shifts them, so a pointer or reference
        // to a pad should not be kept across a connect or disconnect.
        Gamepad& pad = gamepads_.emplace_back(e.slot, e.name.empty() ? fmt::format("Controller {}", e.slot) : e.name);
        // The pad starts with the default dead zone and needs the one chosen earlier.
        pad.SetDeadZone(deadZone_);
        controllerConnected_ = true;
        log::Info("Controller connected: {} (slot {})", pad.Name(), pad.Slot());
        return true;
    }
    if (it == gamepads_.end()) return false;
    // Logged before the erase, which invalidates the iterator.
    log::Info("Controller disconnected: {} (slot {})", it->Name(), it->Slot());
    gamepads_.erase(it);
    controllerDisconnected_ = true;
    return true;
}

bool Input::On(const StickEvent& e) {
    Gamepad* g = FindGamepad(e.slot);
    return g && g->SetStick(e.stick, e.value);
}

bool Input::On(const TriggerEvent& e) {
    Gamepad* g = FindGamepad(e.slot);
    return g && g->SetTrigger(e.trigger, e.value);
}

bool Input::On(const ButtonEvent& e) {
    Gamepad* g = FindGamepad(e.slot);
    return g && g->SetButton(e.button, e.down);
}

const Gamepad& Input::Controller() const {
    // Its slot is -1, so Connected() is false and all its values read as zero.
    static const Gamepad kNone;
    return gamepads_.empty() ? kNone : gamepads_.front();
}

const Gamepad* Input::ControllerInSlot(int slot) const { return FindSlot(gamepads_, slot); }

Gamepad* Input::FindGamepad(int slot) { return FindSlot(gamepads_, slot); }

void Input::SetStickDeadZone(float radius) {
    // Kept for pads that connect later; each pad clamps the radius itself.
    deadZone_ = radius;
    for (Gamepad& g : gamepads_) g.SetDeadZone(radius);
}

}  // namespace engine
