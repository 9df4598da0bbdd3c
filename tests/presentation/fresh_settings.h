#pragma once
// A fresh preference store per test, the settings forgotten and unhooked, so
// each test starts as a first run of the game.

#include "persistence/settings.h"
#include "platform/prefs/prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A folder of its own for the running test: ctest runs tests in parallel.
inline std::filesystem::path TestFolder(const std::string& prefix) {
    auto dir = std::filesystem::path(SHOOTER_BINARY_DIR) / "test-data" /
               (prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct FreshSettings {
    explicit FreshSettings(const std::filesystem::path& dir) {
        engine::Prefs::Open(dir / "prefs");
        Settings::ResetForTests();
        Settings::OnVsyncAssigned = nullptr;
        Settings::OnResolutionAssigned = nullptr;
        Settings::ApplyVolumes = nullptr;
    }
};
