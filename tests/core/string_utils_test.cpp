/*
 * Pins down how StringUtils cuts text into words, lines and pairs, by comparing exact results.
 */
#include "core/string_utils.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

TEST(StringUtilsTest, SplitArguments) {
    struct Case {
        std::string in;
        Words out;
    } cases[] = {
        {"one two", {"one", "two"}},
        {"set 'a b' \"c d\"", {"set", "a b", "c d"}},
        {"'one two'", {"one two"}},
        {"  spaced   out  ", {"spaced", "out"}},
        {"key\tvalue", {"key\tvalue"}},          // a tab does not separate
        {"#Key \"It's here\"", {"#Key", "It's here"}},  // the other quote kind stays inside
        {"a\nb", {"a", "b"}},
        {"#Empty \"\"", {"#Empty"}},
        {"", {}},
    };
    for (auto& c : cases) EXPECT_EQ(StringUtils::SplitArguments(c.in), c.out) << c.in;
}

TEST(StringUtilsTest, SplitByLinesKeepsTwoWordLinesOnly) {
    // The blank, one-word and three-word lines drop out, while the last counts as two words
    // because its quoted part is one. The text mixes \r\n, \r and \n as line ends.
    std::string text = "a b\r\n\r\none\rx y z\nc \"d e\"\n";
    EXPECT_EQ(StringUtils::SplitByLines(text), (Words{"a b", "c \"d e\""}));
}

TEST(StringUtilsTest, SplitAndGetTwoArgumentsAndBetween) {
    EXPECT_EQ(StringUtils::SplitAndGetTwoArguments("Fire MOUSE0"), (std::array<std::string, 2>{"fire", "mouse0"}));
    // Too few words give two empty strings, not a half-filled pair.
    EXPECT_EQ(StringUtils::SplitAndGetTwoArguments("x"), (std::array<std::string, 2>{"", ""}));
    // The outermost markers count, so the inner brackets stay in the result.
    EXPECT_EQ(StringUtils::Between("[a[b]c]", "[", "]"), "a[b]c");
    EXPECT_EQ(StringUtils::Between("no markers", "[", "]"), "");
}

}  // namespace
