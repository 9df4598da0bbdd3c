// Runs the real executable the way a player or CI would.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Result {
    int code;
    std::string output;
};

Result Shooter(const std::string& args) {
    std::string cmd = std::string(SHOOTER_EXE) + " " + args + " 2>&1";
    Result r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

fs::path FreshDir(const std::string& name) {
    fs::path d = fs::path(SHOOTER_BINARY_DIR) / "test-data" / name;
    fs::remove_all(d);
    return d;
}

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
