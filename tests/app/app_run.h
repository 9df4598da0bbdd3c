#pragma once
// Runs the real shooter executable and collects what it printed.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

struct Result {
    int code;
    std::string output;
};

inline Result Shooter(const std::string& args) {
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

// A data folder of its own, empty.
inline fs::path FreshDir(const std::string& name) {
    fs::path d = fs::path(SHOOTER_BINARY_DIR) / "test-data" / name;
    fs::remove_all(d);
    return d;
}
