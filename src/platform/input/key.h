#pragma once
// Keyboard keys and mouse buttons by engine code. Keys name physical
// positions on a US layout, so WASD stays under the left hand on any layout;
// typed characters come through Input::Text instead.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Key : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Up, Down, Left, Right,
    Space, Return, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Insert, Delete, Home, End, PageUp, PageDown, CapsLock,
    Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, Comma, Period, Slash, Backquote,
    Count
};
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// "W", "7", "F1", "Space", "LeftShift", ...: the text of key mappings and scripts.
std::string_view KeyName(Key key);
// Case-insensitive; nullopt for a name that is no key.
std::optional<Key> ParseKey(std::string_view name);

enum class MouseButton : std::uint8_t { Left, Right, Middle, X1, X2, Count };
inline constexpr std::size_t kMouseButtonCount = static_cast<std::size_t>(MouseButton::Count);

std::string_view MouseButtonName(MouseButton button);
std::optional<MouseButton> ParseMouseButton(std::string_view name);

}  // namespace engine
