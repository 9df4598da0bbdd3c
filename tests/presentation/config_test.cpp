/*
 * Checks how a language file's text becomes keys and values: quoting, letter case, repeated keys
 * and malformed lines. Most tests feed text straight to LoadText and read it back through
 * GetString, with a log capture showing whether anything was reported.
 */
#include "presentation/config.h"

#include "platform/log/log.h"

#include <gtest/gtest.h>

namespace {

struct ConfigTest : ::testing::Test {
    ConfigTest() { engine::log::SetConsoleEnabled(false); }
    Config config{"Languages/Test"};
    engine::log::Capture cap;
};

TEST_F(ConfigTest, QuotedValuesKeepTheirCaseAndBareOnesAreLowered) {
    // Spaces at the ends of a quoted value are dropped, while the double space inside it stays.
    config.LoadText("#Yes \"Yes\"\n#No No\n#Spaced \"  Two  words \"\n#Apos \"It's fine\"\n");
    EXPECT_EQ(config.GetString("#yes"), "Yes");
    EXPECT_EQ(config.GetString("#No"), "no");
    EXPECT_EQ(config.GetString("#spaced"), "Two  words");
    EXPECT_EQ(config.GetString("#APOS"), "It's fine");
    EXPECT_TRUE(cap.Errors().empty());
}

TEST_F(ConfigTest, FirstKeyWinsWithOneErrorLine) {
    // Keys ignore case, so "#a" repeats "#A". The logged line carries no trailing carriage return.
    config.LoadText("#A \"First\"\r\n#a \"Second\"\r\n");
    EXPECT_EQ(config.GetString("#A"), "First");
    ASSERT_EQ(cap.Errors().size(), 1u);
    EXPECT_EQ(cap.Errors()[0], "[Config] > Cant read name or value > #a \"Second\"");
}

TEST_F(ConfigTest, LinesThatAreNotAKeyAndAValueAreIgnoredSilently) {
    config.LoadText(
        "\n"
        "#Empty \"\"\n"           // one argument after splitting
        "#Tab\tvalue\n"           // a tab does not separate
        "three words here\n"
        "#Bare it's\n"            // the apostrophe splits it into three
        "// --- a comment line ---\n"
        "#Kept \"Kept\"\r");
    // Only the last line counts, though it ends in a bare carriage return.
    EXPECT_EQ(config.lines().size(), 1u);
    EXPECT_EQ(config.GetString("#kept"), "Kept");
    EXPECT_FALSE(config.GetString("#empty"));
    EXPECT_TRUE(cap.Errors().empty());
}

TEST_F(ConfigTest, MissingResourceFailsTheLoad) {
    EXPECT_FALSE(config.Init());
    EXPECT_TRUE(config.lines().empty());
}

}  // namespace
