/*
 * Holds the logic behind one controller's state and the text names of its parts. Setters clamp
 * what they are given before comparing it with the stored value, so their result tells whether the
 * state moved, not whether the raw number differed. Stick values are stored raw, and the dead zone
 * is applied on each read, so changing it takes effect at once.
 */
#include "platform/input/gamepad.h"

#include "platform/input/names.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr input_names::NameTable<GamepadButton, kGamepadButtonCount> kButtonNames{
    {"A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
     "DPadUp", "DPadDown", "DPadLeft", "DPadRight"}};
static_assert(kButtonNames.Complete());

constexpr input_names::NameTable<GamepadStick, 2> kStickNames{{"Left", "Right"}};
constexpr input_names::NameTable<GamepadTrigger, 2> kTriggerNames{{"Left", "Right"}};

}  // namespace

std::string_view GamepadButtonName(GamepadButton button) { return kButtonNames.Name(button); }
std::optional<GamepadButton> ParseGamepadButton(std::string_view name) { return kButtonNames.Parse(name); }
std::string_view GamepadSideName(GamepadStick stick) { return kStickNames.Name(stick); }
std::string_view GamepadSideName(GamepadTrigger trigger) { return kTriggerNames.Name(trigger); }
std::optional<GamepadStick> ParseGamepadStick(std::string_view name) { return kStickNames.Parse(name); }
std::optional<GamepadTrigger> ParseGamepadTrigger(std::string_view name) { return kTriggerNames.Parse(name); }

Gamepad::Gamepad(int slot, std::string name) : slot_(slot), name_(std::move(name)) {}

Vec2 Gamepad::Stick(GamepadStick stick) const {
    Vec2 raw = RawStick(stick);
    float length = raw.Length();
    // The equality also catches a centred stick when the dead zone is 0, which would otherwise
    // divide by a zero length below.
    if (length <= deadZone_) return {};
    // With a dead zone of 0.2, raw (0.6, 0) gives 0.4 / 0.8 = 0.5. The minimum matters for
    // corners: (1, 1) has length 1.41 and comes out with length 1.
    float scaled = std::min(1.0f, (length - deadZone_) / (1.0f - deadZone_));
    return raw * (scaled / length);
}

// The upper limit keeps the divisor in Stick at about 0.05 or more.
void Gamepad::SetDeadZone(float radius) {
    // A dead zone covering the whole stick would leave nothing to rescale.
    deadZone_ = std::clamp(radius, 0.0f, 0.95f);
}

bool Gamepad::SetStick(GamepadStick stick, Vec2 value) {
    value = {std::clamp(value.x, -1.0f, 1.0f), std::clamp(value.y, -1.0f, 1.0f)};
    Vec2& current = sticks_[Index(stick)];
    if (current == value) return false;
    current = value;
    return true;
}

bool Gamepad::SetTrigger(GamepadTrigger trigger, float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    float& current = triggers_[Index(trigger)];
    if (current == value) return false;
    current = value;
    return true;
}

bool Gamepad::SetButton(GamepadButton button, bool down) {
    return down ? buttons_.Press(Index(button)) : buttons_.Release(Index(button));
}

}  // namespace engine
