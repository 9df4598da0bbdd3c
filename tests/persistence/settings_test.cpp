/*
 * Checks how the settings behave on top of the preference store: first-run defaults, stored values
 * that win over them, caching, hooks that run on assignment, and values outside the usable range.
 * Each test starts from an emptied store and calls Settings::Init itself, if at all, after writing
 * whatever Init is meant to find. The settings and their hooks are static and outlive a test, so
 * the fixture resets them each time. The range cases run from one table, whose rows carry a key, a
 * stored value and a function that reads the setting back.
 */
#include "persistence/settings.h"

#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

namespace fs = std::filesystem;
using engine::PrefType;
using engine::Prefs;

namespace {

struct SettingsTest : ::testing::Test {
    SettingsTest() {
        engine::log::SetConsoleEnabled(false);
        // The name of a parameterised test includes its case, as in
        // ReadsTheNearestUsableValueAndSaysSo/FovZero, so each case gets a directory of its own
        // too.
        dir = fs::path(SHOOTER_BINARY_DIR) / "test-data" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        Prefs::Open(dir);
        Settings::ResetForTests();
        // A hook left by an earlier test would refer to that test's dead local counters.
        Settings::OnVsyncAssigned = nullptr;
        Settings::OnResolutionAssigned = nullptr;
    }
    fs::path dir;
};

// Every key of a first run, with the type and default it gets.
TEST_F(SettingsTest, EmptyStoreGetsEveryDefault) {
    Settings::Init();
    Prefs& p = Prefs::Get();
    struct Int {
        const char* key;
        int value;
    } ints[] = {{"Setting_DOF", 0},          {"Setting_Antialiasing", 0}, {"Setting_Shadows", 0},
                {"Setting_Vsync", 0},        {"Setting_Resolution", -1},  {"Setting_InvertMouseX", 0},
                {"Setting_InvertMouseY", 0}, {"KeySetConfig", 1},         {"FirstLangSelect", 0},
                {"GyroscopeActive", 1},      {"MaxLevel", 0},             {"Setting_Graphics", 0},
                {"LimitFps", 0},             {"Setting_AutoFire", 1},     {"Setting_AutoAim", 1},
                {"Setting_GameComplete", -1}, {"Setting_Difficulty", -1}, {"Setting_LoadedSlot", -1},
                {"Setting_Death", 0}};
    for (auto& c : ints) {
        EXPECT_EQ(p.TypeOf(c.key), PrefType::Int) << c.key;
        // The fallback 99 is not a default in either table, so a key that Init failed to write
        // shows up as a mismatch.
        EXPECT_EQ(p.GetInt(c.key, 99), c.value) << c.key;
    }
    struct Float {
        const char* key;
        float value;
    } floats[] = {{"Setting_Fov", 90},         {"Setting_Brightness", 0.09246673f}, {"Setting_MasterVolume", 0.4f},
                  {"Setting_SoundVolume", 0.7f}, {"Setting_MusicVolume", 0.4f},     {"Setting_Sensetivity", 11},
                  {"GyroscopeSensY", 25},      {"GyroscopeSensX", 25},            {"Setting_AutoAimSens", 7}};
    for (auto& c : floats) {
        EXPECT_EQ(p.TypeOf(c.key), PrefType::Float) << c.key;
        EXPECT_FLOAT_EQ(p.GetFloat(c.key, 99), c.value) << c.key;
    }
    EXPECT_EQ(p.GetString("CurrentLanguage"), "English");
    EXPECT_EQ(p.TypeOf("Setting_LastSave"), PrefType::String);
    // The fallback x tells a stored empty text from a missing key.
    EXPECT_EQ(p.GetString("Setting_LastSave", "x"), "");
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(p.GetString("Setting_SaveSlot_" + std::to_string(i)), "none");
    ASSERT_EQ(Settings::Setting_Saves.size(), 10u);
    // The list counts from 0 and the store keys from 1, so index 9 is slot 10.
    EXPECT_EQ(Settings::Setting_Saves[9]->prefsName(), "Setting_SaveSlot_10");
    EXPECT_FALSE(p.HasKey("Setting_Sensentivity"));  // the field's name is not its key
}

TEST_F(SettingsTest, StoredValuesAreKeptAndABoolOfTwoReadsFalse) {
    // Both values are written before Init, which fills in missing keys and leaves these two alone.
    Prefs::Get().SetInt("Setting_AutoFire", 2);
    Prefs::Get().SetFloat("Setting_Fov", 70);
    Settings::Init();
    EXPECT_FALSE(Settings::Setting_AutoFire.Value());
    EXPECT_FLOAT_EQ(Settings::Setting_Fov.Value(), 70);
    EXPECT_EQ(Prefs::Get().GetInt("Setting_AutoFire"), 2);  // untouched
}

TEST_F(SettingsTest, AssignmentActionsRunEvenForEqualValues) {
    int vsyncCalls = 0, resolutionCalls = 0;
    Settings::OnVsyncAssigned = [&](bool) { ++vsyncCalls; };
    Settings::OnResolutionAssigned = [&](int) { ++resolutionCalls; };
    Settings::Init();
    EXPECT_EQ(vsyncCalls, 1);  // the first run writes its default through the action
    EXPECT_EQ(resolutionCalls, 1);
    Settings::Setting_Vsync.SetValue(false);
    Settings::Setting_Vsync.SetValue(false);
    Settings::Setting_Resolution.SetValue(-1);
    // One call from Init plus two assignments. Neither assignment changed the stored false, so the
    // hook follows the assignment and not a change of value.
    EXPECT_EQ(vsyncCalls, 3);
    EXPECT_EQ(resolutionCalls, 2);
}

TEST_F(SettingsTest, ReadsAreCachedUntilTheNextAssignment) {
    Settings::Init();
    // Init leaves this value uncached, so the first of the five reads loads it and the other four
    // use the cache: before + 1. The assignment drops the cached value, and the next read makes it
    // before + 2.
    int before = Settings::LoadCount();
    for (int i = 0; i < 5; ++i) Settings::Setting_Sensentivity.Value();
    EXPECT_EQ(Settings::LoadCount(), before + 1);
    Settings::Setting_Sensentivity.SetValue(3);
    EXPECT_FLOAT_EQ(Settings::Setting_Sensentivity.Value(), 3);
    EXPECT_EQ(Settings::LoadCount(), before + 2);
    EXPECT_FLOAT_EQ(Prefs::Get().GetFloat("Setting_Sensetivity"), 3);
}

TEST_F(SettingsTest, SecondInitChangesNothing) {
    Settings::Init();
    Settings::Setting_Difficulty.SetValue(2);
    Settings::Init();
    EXPECT_EQ(Settings::Setting_Difficulty.Value(), 2);
}

// A value outside what the game can use, as a hand edit or an old bug
// leaves it, and what the setting reads instead.
struct OutOfRange {
    const char* name;
    const char* key;
    bool isFloat;
    double stored;
    // Compared exactly, as a double. A bound that the setting returns as a float has to be written
    // as one, 0.1f and not 0.1, or the two widen to different doubles.
    double expected;
    // Called inside the test, after Init. The table is built earlier, when reading a setting would
    // throw.
    std::function<double()> read;
};

// GoogleTest finds this through the argument's type and prints the row's name in place of its raw
// bytes.
void PrintTo(const OutOfRange& row, std::ostream* out) { *out << row.name; }

struct SettingsRangeTest : SettingsTest, ::testing::WithParamInterface<OutOfRange> {};

TEST_P(SettingsRangeTest, ReadsTheNearestUsableValueAndSaysSo) {
    const OutOfRange& row = GetParam();
    if (row.isFloat) {
        Prefs::Get().SetFloat(row.key, static_cast<float>(row.stored));
    } else {
        Prefs::Get().SetInt(row.key, static_cast<int>(row.stored));
    }
    // Has to exist before Init, so that the one error is caught whether Init or the first read
    // reports it.
    engine::log::Capture capture;
    Settings::Init();
    EXPECT_EQ(row.read(), row.expected);
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_NE(capture.Errors()[0].find(std::string("'") + row.key + "'"), std::string::npos) << capture.Errors()[0];
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();  // 1e308 read as a float

// A value past a bound reads as that bound, even an infinite one: Fov gives 30 for 0 and 120 for
// infinity. NaN has no nearest bound and gives the default, 90. The loaded slot is an index from
// 0, so 10 becomes 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRangeTest,
    ::testing::Values(
        OutOfRange{"FovZero", "Setting_Fov", true, 0, 30, [] { return Settings::Setting_Fov.Value(); }},
        OutOfRange{"FovHuge", "Setting_Fov", true, kInfinity, 120, [] { return Settings::Setting_Fov.Value(); }},
        OutOfRange{"FovNaN", "Setting_Fov", true, std::nan(""), 90, [] { return Settings::Setting_Fov.Value(); }},
        OutOfRange{"BrightnessHuge", "Setting_Brightness", true, kInfinity, 1,
                   [] { return Settings::Setting_Brightness.Value(); }},
        OutOfRange{"MasterVolumeNegative", "Setting_MasterVolume", true, -1, 0,
                   [] { return Settings::Setting_MasterVolume.Value(); }},
        OutOfRange{"SoundVolumeNegative", "Setting_SoundVolume", true, -0.5, 0,
                   [] { return Settings::Setting_SoundVolume.Value(); }},
        OutOfRange{"MusicVolumeAboveFull", "Setting_MusicVolume", true, 3, 1,
                   [] { return Settings::Setting_MusicVolume.Value(); }},
        OutOfRange{"SensitivityZero", "Setting_Sensetivity", true, 0, 0.1f,
                   [] { return Settings::Setting_Sensentivity.Value(); }},
        OutOfRange{"GyroscopeNegative", "GyroscopeSensX", true, -25, 0.1f,
                   [] { return Settings::Setting_GyroscopeSensX.Value(); }},
        OutOfRange{"AutoAimHuge", "Setting_AutoAimSens", true, 1e6, 20,
                   [] { return Settings::Setting_AutoAimSens.Value(); }},
        OutOfRange{"ShadowsAboveHigh", "Setting_Shadows", false, 7, 3, [] { return Settings::Setting_Shadows.Value(); }},
        OutOfRange{"DifficultyAboveHard", "Setting_Difficulty", false, 5, 2,
                   [] { return Settings::Setting_Difficulty.Value(); }},
        OutOfRange{"SlotPastTheTenth", "Setting_LoadedSlot", false, 10, 9,
                   [] { return Settings::Setting_LoadedSlot.Value(); }},
        OutOfRange{"ResolutionBelowNone", "Setting_Resolution", false, -2, -1,
                   [] { return Settings::Setting_Resolution.Value(); }},
        OutOfRange{"MaxLevelNegative", "MaxLevel", false, -3, 0, [] { return Settings::Setting_MaxLevel.Value(); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(SettingsTest, AnOutOfRangeValueIsReportedOnceAndLeftInTheStore) {
    Prefs::Get().SetFloat("Setting_Fov", 0);
    engine::log::Capture capture;
    Settings::Init();
    EXPECT_EQ(Settings::Setting_Fov.Value(), 30);
    // The limits apply on reading only: 500 is stored as it is and read as 120. It is a second bad
    // value, yet it adds no error, because this setting was already reported for the 0.
    Settings::Setting_Fov.SetValue(500);
    EXPECT_EQ(Settings::Setting_Fov.Value(), 120);
    EXPECT_EQ(capture.Errors().size(), 1u);
    EXPECT_EQ(Prefs::Get().GetFloat("Setting_Fov"), 500);
    Settings::Setting_Fov.SetValue(75);
    EXPECT_EQ(Settings::Setting_Fov.Value(), 75);
}

TEST_F(SettingsTest, UseBeforeInitIsAnError) {
    // The fixture has reset the settings and this test leaves Init out, so the read has to throw
    // instead of returning a default.
    EXPECT_THROW(Settings::Setting_Fov.Value(), std::logic_error);
}

}  // namespace
