// Runs the real executable the way a player or CI would.

#include "app_run.h"

#include <gtest/gtest.h>

namespace {

TEST(AppTest, HeadlessRunExitsCleanlyAndCreatesTheStore) {
    fs::path data = FreshDir("headless");
    Result r = Shooter("--headless --frames 300 --seed 7 --data-dir " + data.string());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::exists(data / "prefs.sqlite3"));
}

TEST(AppTest, BadCommandLinesFailWithAMessage) {
    fs::path data = FreshDir("bad");
    struct Case {
        std::string args, message;
    } cases[] = {
        {"--bogus", "--bogus"},
        {"--headless --frames 5 --scene NoSuchScene --data-dir " + data.string(), "NoSuchScene"},
        {"--headless --data-dir " + data.string(), "--frames"},
        {"--headless --frames -3", "--frames"},
    };
    for (auto& c : cases) {
        Result r = Shooter(c.args);
        EXPECT_NE(r.code, 0) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST(AppTest, HelpListsTheRunModes) {
    Result r = Shooter("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* opt : {"--headless", "--frames", "--seed", "--input", "--screenshot", "--at-frame",
                            "--data-dir", "--scene"}) {
        EXPECT_NE(r.output.find(opt), std::string::npos) << opt;
    }
}

}  // namespace
