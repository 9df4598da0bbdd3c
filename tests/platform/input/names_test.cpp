/*
 * Checks the mapping between input enums and their names in both directions. ExpectNamesRoundTrip
 * walks whole enums to show that names are unique and parse back, and the fixed tables then pin
 * particular spellings, which a round trip alone could not catch if a name changed.
 */
#include "platform/input/gamepad.h"
#include "platform/input/key.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace engine {
namespace {

// Every value has a distinct name that parses back to it.
template <class E>
void ExpectNamesRoundTrip(std::size_t count, std::string_view (*name)(E), std::optional<E> (*parse)(std::string_view)) {
    std::set<std::string> seen;
    // Relies on the enum values running from 0 to count - 1 without gaps.
    for (std::size_t i = 0; i < count; ++i) {
        E value = static_cast<E>(i);
        std::string n(name(value));
        EXPECT_FALSE(n.empty()) << "value " << i;
        EXPECT_TRUE(seen.insert(n).second) << "duplicate name " << n;
        // An empty optional compares unequal to a value, so a name that does not parse fails here
        // without being dereferenced.
        EXPECT_EQ(parse(n), value) << n;
    }
}

TEST(InputNames, EveryValueRoundTripsThroughItsName) {
    ExpectNamesRoundTrip<Key>(kKeyCount, KeyName, ParseKey);
    ExpectNamesRoundTrip<MouseButton>(kMouseButtonCount, MouseButtonName, ParseMouseButton);
    ExpectNamesRoundTrip<GamepadButton>(kGamepadButtonCount, GamepadButtonName, ParseGamepadButton);
}

TEST(InputNames, KeysHaveTheirExpectedNames) {
    struct Case {
        Key key;
        std::string_view name;
    };
    for (auto [key, name] : {Case{Key::A, "A"}, Case{Key::W, "W"}, Case{Key::Z, "Z"}, Case{Key::Digit0, "0"},
                             Case{Key::Digit9, "9"}, Case{Key::F1, "F1"}, Case{Key::F12, "F12"},
                             Case{Key::Space, "Space"}, Case{Key::LeftShift, "LeftShift"},
                             Case{Key::Backquote, "Backquote"}}) {
        EXPECT_EQ(KeyName(key), name);
    }
}

TEST(InputNames, ParsingIgnoresCaseAndRejectsNonNames) {
    EXPECT_EQ(ParseKey("w"), Key::W);
    EXPECT_EQ(ParseKey("SPACE"), Key::Space);
    EXPECT_EQ(ParseKey("leftShift"), Key::LeftShift);
    EXPECT_EQ(ParseKey("f10"), Key::F10);
    EXPECT_EQ(ParseMouseButton("left"), MouseButton::Left);
    EXPECT_EQ(ParseGamepadButton("dpadup"), GamepadButton::DPadUp);
    EXPECT_EQ(ParseGamepadStick("RIGHT"), GamepadStick::Right);
    // Near misses: no side given for Shift, a number past F12, a doubled letter, a trailing space
    // that is not trimmed, and two digits where only single digits are keys.
    for (std::string_view bad : {"", "Shift", "F13", "WW", "Space ", "10"}) {
        EXPECT_EQ(ParseKey(bad), std::nullopt) << "'" << bad << "'";
    }
    // Z names a key but not a gamepad button, so each parser accepts only names of its own kind.
    EXPECT_EQ(ParseGamepadButton("Z"), std::nullopt);
}

}  // namespace
}  // namespace engine
