// The command line's way into the campaign, on the real executable: listing
// it, starting a level, loading a slot, and what bad choices give.

#include "app_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

namespace {

// Reads one preference from the run's store as text, whatever type it was stored as. A store that
// cannot be opened or a key that is not there gives an empty string, which the callers then fail
// to parse as a save.
std::string StoredString(const fs::path& data, const std::string& key) {
    sqlite3* db = nullptr;
    std::string value;
    // Read-only, so a missing store is not created by looking for it.
    if (sqlite3_open_v2((data / "prefs.sqlite3").string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT CAST(value AS TEXT) FROM prefs WHERE key = ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The text belongs to the statement, so it is copied into value before the finalize below.
        if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    // SQLite wants the handle closed even when opening failed.
    sqlite3_close(db);
    return value;
}

TEST(Campaign, ListsEveryLevelWithItsScene) {
    Result r = Shooter("--list-levels");
    EXPECT_EQ(r.code, 0) << r.output;
    // The line break in the text pins the scene name to the end of its line.
    EXPECT_NE(r.output.find("0 The Outpost Outpost\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(" Test Level TestLevel\n"), std::string::npos) << r.output;  // after the campaign, for tests
}

TEST(Campaign, ALevelPlayedFortySecondsIsAutosaved) {
    fs::path data = FreshDir("level-autosave");
    // 2400 frames are forty seconds at 60 a second.
    Result r = Shooter("--headless --level \"Test Level\" --frames 2400 --data-dir " + data.string());
    ASSERT_EQ(r.code, 0) << r.output;
    // With exceptions off, bad JSON gives a discarded value, so the ASSERT below reports the
    // stored text instead of the parse throwing.
    const auto save = nlohmann::json::parse(StoredString(data, "Setting_LastSave"), nullptr, false);
    ASSERT_TRUE(save.is_object()) << StoredString(data, "Setting_LastSave");
    EXPECT_NE(save["slotName"].get<std::string>().find("Test Level QUICKSAVE"), std::string::npos);
    EXPECT_EQ(save["playerData"]["health"], 100);
    EXPECT_TRUE(save["playerData"]["pistolStat"]["have"].get<bool>());
    EXPECT_EQ(save["allUnitsToSave"].size(), 32u);
    // The autosave is written both as the last save and into slot 1, with the same text.
    EXPECT_EQ(StoredString(data, "Setting_SaveSlot_1"), StoredString(data, "Setting_LastSave"));
}

TEST(Campaign, LevelByNameAndDifficultyThenLoadItsSave) {
    fs::path data = FreshDir("level-load");
    // The lower-case name shows that letter case does not matter. 1900 frames, a little under 32
    // seconds, are enough for a save.
    ASSERT_EQ(Shooter("--headless --level \"test level\" --difficulty 2 --frames 1900 --data-dir " + data.string()).code, 0);
    const auto save = nlohmann::json::parse(StoredString(data, "Setting_SaveSlot_1"), nullptr, false);
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["playerData"]["difficulty"], 2);

    // In this fresh folder slot 1 and the last save are the same game, so both ways of loading
    // must bring the player back with the pistol.
    for (const char* slot : {"1", "last"}) {
        Result r = Shooter(std::string("--headless --load ") + slot + " --frames 10 --data-dir " + data.string());
        EXPECT_EQ(r.code, 0) << r.output;
        EXPECT_NE(r.output.find("[WEAPONS] > Pistol Created"), std::string::npos) << slot << r.output;
    }
}

TEST(Campaign, ALevelsOwnSceneIsPlayedAsThatLevel) {
    fs::path data = FreshDir("level-scene");
    // Names the scene with --scene and no --level, yet a new game must start.
    Result r = Shooter("--headless --scene testlevel --frames 30 --data-dir " + data.string());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find(">>> START NEW GAME >>>"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("[WEAPONS] > Pistol Created"), std::string::npos) << r.output;
}

// An unknown level name is answered with the list of levels, hence "0 The Outpost". Loading an
// empty slot is not an error: it is logged and the run still ends with 0.
TEST(Campaign, BadChoicesAreRefusedOrLogged) {
    fs::path data = FreshDir("level-bad");
    struct Case {
        std::string args, message;
        bool runs;
    } cases[] = {
        {"--level 70", "no such level", false},
        {"--level Nowhere", "0 The Outpost", false},
        {"--level 0 --difficulty 3", "--difficulty", false},
        {"--difficulty 1", "--level", false},
        {"--load 11", "--load", false},
        {"--load first", "--load", false},
        {"--level 0 --load 1", "--load", false},
        {"--load 4", "save slot 4 holds no game", true},  // the title instead
    };
    for (auto& c : cases) {
        Result r = Shooter("--headless --frames 30 --data-dir " + data.string() + " " + c.args);
        // Only zero or not zero is compared, so the exact code of a refusal is left open here.
        EXPECT_EQ(r.code == 0, c.runs) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    }
}

}  // namespace
