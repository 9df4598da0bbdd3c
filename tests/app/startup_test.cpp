// A first start on an empty data folder: the start-up trace in order, and a
// preference store holding every setting with its default and type, read
// back with plain SQL as a player's tools would.

#include "app_run.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

namespace {

struct Row {
    std::string type;
    std::string value;
};

// Gives each key's type and value as text. A store that cannot be opened gives an empty map, so
// the caller's first key lookup fails and names the key.
std::map<std::string, Row> ReadStore(const fs::path& file) {
    std::map<std::string, Row> rows;
    sqlite3* db = nullptr;
    // Read-only mode makes a missing file an error instead of creating an empty store, so the test
    // sees just what the game wrote.
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return rows;
    sqlite3_stmt* st = nullptr;
    // The cast gives one text form for each storage class: a REAL 90 reads as "90.0", an INTEGER
    // -1 as "-1". If the query cannot be prepared, st stays null and the loop is skipped.
    sqlite3_prepare_v2(db, "SELECT key, type, CAST(value AS TEXT) FROM prefs", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        auto text = [&](int i) {
            // A NULL column comes back as a null pointer, from which a std::string must not be
            // built; it reads as empty text. The copy is needed because the next step invalidates
            // the pointer.
            const unsigned char* t = sqlite3_column_text(st, i);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        rows[text(0)] = {text(1), text(2)};
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has one
    // open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

TEST(StartupTest, FirstStartTracesInOrderAndStoresEveryDefault) {
    fs::path data = FreshDir("first-start");
    Result r = Shooter("--headless --frames 120 --data-dir " + data.string());
    ASSERT_EQ(r.code, 0) << r.output;

    size_t at = 0;
    for (const char* line : {"%%%%%%%%%%%%%%   00001", "%%%%%%%%%%%%%%   00002", "%%%%%%%%%%%%%%   00003",
                             "%%%%%%%%%%%%%%   00004"}) {
        // Each search starts where the line before it was found, so a line printed too early is
        // not found and the order is checked. Other output may stand between them.
        size_t found = r.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << r.output;
        at = found;
    }

    auto rows = ReadStore(data / "prefs.sqlite3");
    struct Expect {
        const char* key;
        const char* type;
        const char* value;
    } expected[] = {
        {"Setting_DOF", "int", "0"},           {"Setting_Antialiasing", "int", "0"},
        {"Setting_Fov", "float", "90.0"},      {"Setting_Shadows", "int", "0"},
        {"Setting_Brightness", "float", ""},   {"Setting_Vsync", "int", "0"},
        {"Setting_Resolution", "int", "-1"},   {"Setting_MasterVolume", "float", ""},
        {"Setting_SoundVolume", "float", ""},  {"Setting_MusicVolume", "float", ""},
        {"Setting_Sensetivity", "float", "11.0"}, {"Setting_InvertMouseX", "int", "0"},
        {"Setting_InvertMouseY", "int", "0"},  {"KeySetConfig", "int", "1"},
        {"CurrentLanguage", "string", "English"}, {"FirstLangSelect", "int", "0"},
        {"GyroscopeActive", "int", "1"},       {"GyroscopeSensY", "float", "25.0"},
        {"GyroscopeSensX", "float", "25.0"},   {"MaxLevel", "int", "0"},
        {"Setting_Graphics", "int", "0"},      {"LimitFps", "int", "0"},
        {"Setting_AutoFire", "int", "1"},      {"Setting_AutoAim", "int", "1"},
        {"Setting_AutoAimSens", "float", "7.0"}, {"Setting_GameComplete", "int", "-1"},
        {"Setting_Difficulty", "int", "-1"},   {"Setting_LoadedSlot", "int", "-1"},
        {"Setting_Death", "int", "0"},         {"Setting_LastSave", "string", ""},
    };
    for (auto& e : expected) {
        auto it = rows.find(e.key);
        ASSERT_NE(it, rows.end()) << e.key;
        EXPECT_EQ(it->second.type, e.type) << e.key;
        // A float with no expected text has only its type checked here; its number is compared
        // below with a tolerance, as its decimal text may vary in the last digits.
        if (*e.value || std::string(e.type) != "float") {
            EXPECT_EQ(it->second.value, e.value) << e.key;
        }
    }
    // The loop above has asserted that these keys exist, so operator[] finds the stored rows.
    EXPECT_NEAR(std::stod(rows["Setting_Brightness"].value), 0.09246673, 1e-6);
    EXPECT_NEAR(std::stod(rows["Setting_MasterVolume"].value), 0.4, 1e-6);
    EXPECT_NEAR(std::stod(rows["Setting_SoundVolume"].value), 0.7, 1e-6);
    EXPECT_NEAR(std::stod(rows["Setting_MusicVolume"].value), 0.4, 1e-6);
    for (int i = 1; i <= 10; ++i) {
        // A missing slot is inserted here as an empty row, and then fails both checks.
        auto& row = rows["Setting_SaveSlot_" + std::to_string(i)];
        EXPECT_EQ(row.type, "string");
        EXPECT_EQ(row.value, "none");
    }
}

TEST(StartupTest, LoadingCaptionFollowsTheStoredLanguage) {
    fs::path data = FreshDir("russian-start");
    // This short first run is there to create the store that is edited next.
    ASSERT_EQ(Shooter("--headless --frames 2 --data-dir " + data.string()).code, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prefs.sqlite3").string().c_str(), &db), SQLITE_OK);
    // An UPDATE that matches no row still returns SQLITE_OK, so a missing key would show only in
    // the language checks at the end.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 'Russian' WHERE key = 'CurrentLanguage'", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    // Closed before the second run, so the test holds no connection while the game opens the same
    // file.
    sqlite3_close(db);
    fs::path shot = data / "main.png";
    Result r = Shooter("--headless --frames 30 --data-dir " + data.string() + " --screenshot " + shot.string());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_NE(r.output.find("Languages/Text/Russian"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("not found in lang file"), std::string::npos) << r.output;
}

}  // namespace
