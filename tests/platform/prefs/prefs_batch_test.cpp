// Writes in a batch reach the file together: another reader sees none of
// them until the batch ends, then all.

#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// What a second connection (another copy of the game, a player's tools) reads.
std::string ReadElsewhere(const std::filesystem::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::string value = "(missing)";
    sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT CAST(value AS TEXT) FROM prefs WHERE key = ?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
    if (st && sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return value;
}

TEST(PrefsBatch, WritesLandTogetherAndBatchesNest) {
    engine::log::SetConsoleEnabled(false);
    engine::testing::TempDir dir;
    engine::Prefs prefs(dir.Path());
    const auto file = dir / engine::Prefs::kFileName;
    prefs.SetString("slot", "old");
    {
        engine::Prefs::Batch outer(prefs);
        prefs.SetString("slot", "new");
        {
            engine::Prefs::Batch inner(prefs);
            prefs.SetString("last", "new");
        }
        EXPECT_EQ(prefs.GetString("slot"), "new");  // the writer sees its own writes
        EXPECT_EQ(ReadElsewhere(file, "slot"), "old");
        EXPECT_EQ(ReadElsewhere(file, "last"), "(missing)");
    }
    EXPECT_EQ(ReadElsewhere(file, "slot"), "new");
    EXPECT_EQ(ReadElsewhere(file, "last"), "new");
}

}  // namespace
