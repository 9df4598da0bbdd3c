#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace engine::log {
namespace {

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

    const std::regex stamped(R"(\[ *(\d+\.\d{3})\] (.*)\n)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(out, m, stamped)) << out;
    EXPECT_EQ(m[2], "loaded 12 units");
    const double at = std::stod(m[1]);
    EXPECT_GE(at, before - 0.001);
    EXPECT_LE(at, SecondsSinceStart() + 0.001);
    ASSERT_TRUE(std::regex_match(err, m, stamped)) << err;
    EXPECT_EQ(m[2], "no such level 'E9'");

    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Infos(), std::vector<std::string>{"loaded 12 units"});
    EXPECT_EQ(capture.Errors(), std::vector<std::string>{"no such level 'E9'"});
}

}  // namespace
}  // namespace engine::log
