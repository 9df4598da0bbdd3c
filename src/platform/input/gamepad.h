#pragma once
// One game controller's state. Sticks read -1..1 with up = +y (pushing
// forward is positive, as movement code expects); triggers read 0..1.

#include "platform/input/button_states.h"
#include "platform/math/vec.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class GamepadButton : std::uint8_t {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};
inline constexpr std::size_t kGamepadButtonCount = static_cast<std::size_t>(GamepadButton::Count);

enum class GamepadStick : std::uint8_t { Left, Right, Count };
enum class GamepadTrigger : std::uint8_t { Left, Right, Count };

std::string_view GamepadButtonName(GamepadButton button);
std::optional<GamepadButton> ParseGamepadButton(std::string_view name);
// Sticks and triggers share the names "Left" and "Right".
std::string_view GamepadSideName(GamepadStick stick);
std::string_view GamepadSideName(GamepadTrigger trigger);
std::optional<GamepadStick> ParseGamepadStick(std::string_view name);
std::optional<GamepadTrigger> ParseGamepadTrigger(std::string_view name);

class Gamepad {
public:
    static constexpr float kDefaultDeadZone = 0.2f;

    // A default-made pad is the neutral, disconnected one.
    Gamepad() = default;
    Gamepad(int slot, std::string name);

    bool Connected() const { return slot_ >= 0; }
    int Slot() const { return slot_; }
    const std::string& Name() const { return name_; }

    // With the radial dead zone applied and rescaled so that values just
    // outside it start from 0.
    Vec2 Stick(GamepadStick stick) const;
    Vec2 RawStick(GamepadStick stick) const { return sticks_[Index(stick)]; }
    float Trigger(GamepadTrigger trigger) const { return triggers_[Index(trigger)]; }

    bool GetButton(GamepadButton b) const { return buttons_.Held(Index(b)); }
    bool GetButtonDown(GamepadButton b) const { return buttons_.Down(Index(b)); }
    bool GetButtonUp(GamepadButton b) const { return buttons_.Up(Index(b)); }

    // State changes; each returns whether anything changed.
    bool SetStick(GamepadStick stick, Vec2 value);
    bool SetTrigger(GamepadTrigger trigger, float value);
    bool SetButton(GamepadButton button, bool down);
    void SetDeadZone(float radius);
    void BeginFrame() { buttons_.BeginFrame(); }

private:
    template <class E>
    static constexpr std::size_t Index(E e) { return static_cast<std::size_t>(e); }

    int slot_ = -1;
    std::string name_;
    float deadZone_ = kDefaultDeadZone;
    std::array<Vec2, 2> sticks_{};
    std::array<float, 2> triggers_{};
    ButtonStates<kGamepadButtonCount> buttons_;
};

}  // namespace engine
