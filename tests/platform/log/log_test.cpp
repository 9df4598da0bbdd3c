/*
 * Checks the log's two outputs against each other: the console gets a time stamp before each line,
 * with Info on stdout and Error on stderr, while Capture keeps the bare text.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace engine::log {
namespace {

// Splits "[   1.234] text\n" into its seconds and its text; false if the
// line has another shape. (No std::regex: GCC 12 warns falsely inside it.)
bool ReadStamped(const std::string& line, double* seconds, std::string* text) {
    // %n is reached only if the closing bracket matched, and sscanf does not count it, so end
    // still 0 means there was none.
    int end = 0;
    if (std::sscanf(line.c_str(), "[ %lf] %n", seconds, &end) != 1 || end == 0) return false;
    const size_t dot = line.find('.');
    const size_t close = line.find(']');
    // Three decimals put the bracket four places after the dot, as in 1.234].
    if (dot == std::string::npos || close != dot + 4 || line.back() != '\n') return false;
    *text = line.substr(static_cast<size_t>(end), line.size() - static_cast<size_t>(end) - 1);
    return text->find('\n') == std::string::npos;
}

TEST(Log, ConsoleLinesCarryTheTimeSinceStartAndCapturesTheLineAsWritten) {
    SetConsoleEnabled(true);
    const double before = SecondsSinceStart();
    Capture capture;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Info("loaded {} units", 12);
    Error("no such level '{}'", "E9");
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    SetConsoleEnabled(false);

    double at = 0;
    std::string text;
    ASSERT_TRUE(ReadStamped(out, &at, &text)) << out;
    EXPECT_EQ(text, "loaded 12 units");
    // The stamp has only milliseconds, so it may fall up to 0.001 outside the measured times.
    EXPECT_GE(at, before - 0.001);
    EXPECT_LE(at, SecondsSinceStart() + 0.001);
    ASSERT_TRUE(ReadStamped(err, &at, &text)) << err;
    EXPECT_EQ(text, "no such level 'E9'");

    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Infos(), std::vector<std::string>{"loaded 12 units"});
    EXPECT_EQ(capture.Errors(), std::vector<std::string>{"no such level 'E9'"});
}

}  // namespace
}  // namespace engine::log
