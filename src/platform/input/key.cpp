/*
 * Maps keys and mouse buttons to their names and back through two tables built at compile time.
 * The key table is pieced together from runs of letters, digits and function keys plus a list of
 * single keys, and is indexed by enum value. The functions at the end only look things up in these
 * tables, so nothing here changes at run time.
 */
#include "platform/input/key.h"

#include "platform/input/names.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// Entries are placed by their key, so their order here is free.
constexpr std::pair<Key, std::string_view> kNamedKeys[] = {
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Space, "Space"},
    {Key::Return, "Return"},
    {Key::Escape, "Escape"},
    {Key::Tab, "Tab"},
    {Key::Backspace, "Backspace"},
    {Key::LeftShift, "LeftShift"},
    {Key::RightShift, "RightShift"},
    {Key::LeftCtrl, "LeftCtrl"},
    {Key::RightCtrl, "RightCtrl"},
    {Key::LeftAlt, "LeftAlt"},
    {Key::RightAlt, "RightAlt"},
    {Key::Insert, "Insert"},
    {Key::Delete, "Delete"},
    {Key::Home, "Home"},
    {Key::End, "End"},
    {Key::PageUp, "PageUp"},
    {Key::PageDown, "PageDown"},
    {Key::CapsLock, "CapsLock"},
    {Key::Minus, "Minus"},
    {Key::Equals, "Equals"},
    {Key::LeftBracket, "LeftBracket"},
    {Key::RightBracket, "RightBracket"},
    {Key::Backslash, "Backslash"},
    {Key::Semicolon, "Semicolon"},
    {Key::Quote, "Quote"},
    {Key::Comma, "Comma"},
    {Key::Period, "Period"},
    {Key::Slash, "Slash"},
    {Key::Backquote, "Backquote"},
};

// Letters, digits and function keys are runs in the enum; their names are
// slices of these strings.
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kFunctionKeys[] = {"F1", "F2", "F3", "F4", "F5", "F6",
                                              "F7", "F8", "F9", "F10", "F11", "F12"};
// Names in a run are placed by offset from its first key, so a key slipped into the middle would
// shift the names after it; these checks stop the build instead.
static_assert(static_cast<int>(Key::Z) - static_cast<int>(Key::A) == 25);
static_assert(static_cast<int>(Key::Digit9) - static_cast<int>(Key::Digit0) == 9);
static_assert(static_cast<int>(Key::F12) - static_cast<int>(Key::F1) == 11);

constexpr input_names::NameTable<Key, kKeyCount> kKeyNames{[] {
    std::array<std::string_view, kKeyCount> names{};
    // Digit0 has the value 26, so at(Key::Digit0, 7) is names[33], which gets "7".
    auto at = [&](Key first, std::size_t offset) -> std::string_view& {
        return names[static_cast<std::size_t>(first) + offset];
    };
    for (std::size_t i = 0; i < kLetters.size(); ++i) at(Key::A, i) = kLetters.substr(i, 1);
    for (std::size_t i = 0; i < kDigits.size(); ++i) at(Key::Digit0, i) = kDigits.substr(i, 1);
    for (std::size_t i = 0; i < std::size(kFunctionKeys); ++i) at(Key::F1, i) = kFunctionKeys[i];
    for (auto [key, name] : kNamedKeys) at(key, 0) = name;
    return names;
}()};
// A gap would be an empty name, and an empty string would then parse as that key.
static_assert(kKeyNames.Complete(), "every key needs a name");

// Must follow the order of the MouseButton enum, as a name's place is its value.
constexpr input_names::NameTable<MouseButton, kMouseButtonCount> kMouseButtonNames{
    {"Left", "Right", "Middle", "X1", "X2"}};

}  // namespace

std::string_view KeyName(Key key) { return kKeyNames.Name(key); }
std::optional<Key> ParseKey(std::string_view name) { return kKeyNames.Parse(name); }

std::string_view MouseButtonName(MouseButton button) { return kMouseButtonNames.Name(button); }
std::optional<MouseButton> ParseMouseButton(std::string_view name) { return kMouseButtonNames.Parse(name); }

}  // namespace engine
