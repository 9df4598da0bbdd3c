/*
 * Opens the preference store on files it cannot simply use and checks what becomes of the file and
 * of the session. A damaged file is renamed aside and a fresh store takes its place; a file that
 * cannot or must not be written stays untouched while the session runs on memory; a store without
 * a version is taken over where it is. The first two outcomes are parameterised suites: each case
 * has a function that prepares the folder before Prefs opens it, and words that the single logged
 * error must contain.
 */
#include "platform/prefs/prefs.h"

#include "platform/log/log.h"
#include "read_only_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

fs::path StoreFile(const TempDir& dir) { return dir / Prefs::kFileName; }

// Works through a connection of its own. SQLite creates the file when there is none, which is how
// some cases build a store that Prefs never touched.
void Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Files next to the store that are not the store or its companions.
std::vector<fs::path> AsideFiles(const TempDir& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        if (entry.path().filename().string().find("-damaged-") != std::string::npos) found.push_back(entry.path());
    }
    // A directory is listed in no fixed order. Sorted, the bare database name comes before the
    // same name with \"-shm\" or \"-wal\" added, and the damaged store test counts on finding it
    // first.
    std::sort(found.begin(), found.end());
    return found;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += line + "\n";
    return joined;
}

// One way to spoil a store. The function leaves the bad file in the folder, the reason is a part
// of the expected error, and companions are listed only where their content after the move is
// known.
struct Damage {
    const char* name;
    std::function<void(const TempDir&)> make;
    const char* reason;
    std::vector<std::pair<std::string, std::string>> keptCompanions;  // suffix, content
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of Damage; failures
// then show the case name instead of raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedStoreTest : public ::testing::TestWithParam<Damage> {
protected:
    void SetUp() override { log::SetConsoleEnabled(false); }
    void TearDown() override { log::SetConsoleEnabled(true); }
    TempDir dir;
    // Already listening while a case prepares its files, so a healthy store opened there must log
    // nothing or the count of one error fails.
    log::Capture capture;
};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreStarts) {
    const Damage& damage = GetParam();
    damage.make(dir);
    // Read before Prefs opens the folder, as the copy to compare with the file that was moved
    // aside.
    const std::string original = ReadFile(StoreFile(dir));

    {
        Prefs prefs(dir.Path());
        ASSERT_EQ(capture.Errors().size(), 1u);
        const std::string error = capture.Errors()[0];
        EXPECT_NE(error.find(StoreFile(dir).string() + "' is damaged"), std::string::npos) << error;
        EXPECT_NE(error.find(damage.reason), std::string::npos) << error;
        EXPECT_NE(error.find("started a fresh store"), std::string::npos) << error;

        EXPECT_EQ(prefs.File(), StoreFile(dir));
        EXPECT_FALSE(prefs.HasKey("volume"));
        prefs.SetFloat("volume", 0.25f);
    }

    // The damaged file is kept, byte for byte, with whatever log and index
    // it had renamed alongside.
    const std::vector<fs::path> aside = AsideFiles(dir);
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(aside[0].extension(), ".sqlite3");
    // Compared inside EXPECT_TRUE so that a failure does not print whole binary files.
    EXPECT_TRUE(ReadFile(aside[0]) == original) << "the damaged file was changed";
    for (std::size_t i = 1; i < aside.size(); ++i) {
        // SQLite looks for a log and index under the database's full name plus a suffix, so they
        // stay with the moved file only if they take its new name.
        EXPECT_TRUE(aside[i] == fs::path(aside[0]).concat("-wal") || aside[i] == fs::path(aside[0]).concat("-shm"))
            << aside[i];
    }
    for (const auto& [suffix, content] : damage.keptCompanions) {
        EXPECT_EQ(ReadFile(fs::path(aside[0]).concat(suffix)), content) << suffix;
    }

    // Drops the expected damage report, so the last check hears only what reopening the fresh
    // store says.
    capture.Clear();
    const Prefs reopened(dir.Path());
    EXPECT_EQ(reopened.GetFloat("volume"), 0.25f);
    EXPECT_TRUE(capture.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStoreTest,
    ::testing::Values(
        Damage{"NotADatabase",
               [](const TempDir& dir) {
                   // Plain letters carry no SQLite header. The log and index beside them are just
                   // as false, and the fresh store under the same name must not pick them up.
                   WriteFile(StoreFile(dir), std::string(5000, 'x'));
                   WriteFile(fs::path(StoreFile(dir)).concat("-wal"), "stale log");
                   WriteFile(fs::path(StoreFile(dir)).concat("-shm"), "stale index");
               },
               "not a database", {{"-wal", "stale log"}}},
        Damage{"ForeignTable",
               [](const TempDir& dir) { Sql(StoreFile(dir), "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"); },
               "not the preference table", {}},
        Damage{"ExtraTable",
               [](const TempDir& dir) {
                   { Prefs prefs(dir.Path()); }
                   Sql(StoreFile(dir), "CREATE TABLE scores(name, points)");
               },
               "not the preference table", {}},
        Damage{"DeletingTrigger",
               [](const TempDir& dir) {
                   { Prefs prefs(dir.Path()); }
                   // With this trigger in place each insert would empty the table again, so values
                   // would seem to be written and then be gone.
                   Sql(StoreFile(dir), "CREATE TRIGGER forget AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
               },
               "trigger 'forget'", {}},
        Damage{"View",
               [](const TempDir& dir) {
                   { Prefs prefs(dir.Path()); }
                   Sql(StoreFile(dir), "CREATE VIEW everything AS SELECT * FROM prefs");
               },
               "view 'everything'", {}},
        Damage{"FailedIntegrityCheck",
               [](const TempDir& dir) {
                   {
                       Prefs prefs(dir.Path());
                       // 300 values of 100 characters are at least 30,000 bytes, which spreads the
                       // table over several pages.
                       for (int i = 0; i < 300; ++i) prefs.SetString("key" + std::to_string(i), std::string(100, 'v'));
                   }  // closing the last connection folds the log into the file
                   std::string bytes = ReadFile(StoreFile(dir));
                   // Makes sure the third page of 4096 bytes exists in full before it is
                   // overwritten.
                   ASSERT_GT(bytes.size(), 3 * 4096u);
                   // Overwrites bytes 8292 to 9091, which lie within the third page (8192 to
                   // 12287), and keeps the file length. The header and schema on the first page
                   // stay whole, so the damage shows only when the content is checked.
                   bytes.replace(2 * 4096 + 100, 800, 800, '\xde');
                   WriteFile(StoreFile(dir), bytes);
               },
               "integrity check failed", {}}),
    [](const auto& info) { return info.param.name; });

// A store the game must not write: it runs on memory for the session, says
// so once, and leaves the file exactly as it found it.
struct Unusable {
    const char* name;
    std::function<fs::path(const TempDir&)> make;  // gives the data folder
    const char* problem;
    // The defaults suit a case with nothing readable: an empty zone is also what GetString gives
    // for a missing key.
    bool readOnly = false;       // the store file cannot be written
    const char* storedZone = "";  // what the session reads of the file's "zone"
};

// Gives GoogleTest the case name to print, as for Damage.
void PrintTo(const Unusable& unusable, std::ostream* out) { *out << unusable.name; }

// A store of the current kind holding "zone" = "quay".
fs::path StoreWithZone(const TempDir& dir) {
    // The temporary Prefs closes at the end of this statement, so the value is in place before a
    // case alters the file or its access.
    Prefs(dir.Path()).SetString("zone", "quay");
    return dir.Path();
}

class UnusableStoreTest : public ::testing::TestWithParam<Unusable> {
protected:
    void SetUp() override { log::SetConsoleEnabled(false); }
    void TearDown() override { log::SetConsoleEnabled(true); }
    TempDir dir;
};

TEST_P(UnusableStoreTest, RunsOnMemoryWithOneClearError) {
    const Unusable& unusable = GetParam();
    const fs::path dataDir = unusable.make(dir);
    const fs::path file = dataDir / Prefs::kFileName;
    // Two of the cases leave no regular file under the store's name, and then there is no content
    // to compare afterwards.
    const bool hasFile = fs::is_regular_file(file);
    const std::string original = hasFile ? ReadFile(file) : "";
    // Filled only for the read-only case, after the content was read, and kept until the test ends
    // so that it covers the whole life of the store.
    std::optional<testing::ReadOnlyFile> readOnly;
    if (unusable.readOnly) readOnly.emplace(file);

    // Begins after the preparation, so only messages from the store under test are counted.
    log::Capture capture;
    {
        Prefs prefs(dataDir);
        ASSERT_EQ(capture.Errors().size(), 1u) << Joined(capture.Errors());
        const std::string error = capture.Errors()[0];
        EXPECT_NE(error.find(unusable.problem), std::string::npos) << error;
        EXPECT_NE(error.find("this session only"), std::string::npos) << error;
        // An empty path is how Prefs shows that no file stands behind it.
        EXPECT_TRUE(prefs.File().empty());

        EXPECT_EQ(prefs.GetString("zone"), unusable.storedZone);
        prefs.SetString("zone", "docks");
        EXPECT_EQ(prefs.GetString("zone"), "docks");
        prefs.Flush();
        // Still the one error from opening: neither the write nor the flush may complain again.
        EXPECT_EQ(capture.Errors().size(), 1u) << Joined(capture.Errors());
    }
    if (hasFile) {
        EXPECT_TRUE(ReadFile(file) == original) << "the store file was changed";
    }
    // Unlike a damaged store, an unusable one is not renamed.
    EXPECT_TRUE(AsideFiles(dir).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableStoreTest,
    ::testing::Values(
        Unusable{"FolderIsAFile",
                 [](const TempDir& dir) {
                     // A folder cannot be created below a regular file, so the store has nowhere
                     // to go.
                     WriteFile(dir / "file", "not a folder");
                     return dir / "file" / "shooter";
                 },
                 "cannot create the data folder"},
        Unusable{"StoreIsAFolder",
                 [](const TempDir& dir) {
                     fs::create_directories(dir / Prefs::kFileName);
                     return dir.Path();
                 },
                 "cannot open"},
        Unusable{"ReadOnlyFile", StoreWithZone, "cannot write", true, "quay"},
        Unusable{"NewerVersion",
                 [](const TempDir& dir) {
                     // The file does hold a zone, yet the case expects an empty one: values from a
                     // newer store are not read into the session.
                     StoreWithZone(dir);
                     Sql(StoreFile(dir), "PRAGMA user_version = 99");
                     return dir.Path();
                 },
                 "written by a newer version of the game (store version 99"}),
    [](const auto& info) { return info.param.name; });

// The first stores carried no version; they are the same table and are
// adopted as they are.
TEST(StoreVersionTest, AnUnversionedStoreIsUpgradedInPlace) {
    log::SetConsoleEnabled(false);
    TempDir dir;
    // Built by hand without setting user_version, which SQLite then reports as 0. The table text
    // has to be the one Prefs expects, or the file would count as damaged.
    Sql(StoreFile(dir),
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), "
        "value); INSERT INTO prefs VALUES('level', 'int', 4)");
    log::Capture capture;
    {
        const Prefs prefs(dir.Path());
        EXPECT_EQ(prefs.GetInt("level"), 4);
        // Shows that the value came from a session on the file itself and not from one on memory.
        EXPECT_EQ(prefs.File(), StoreFile(dir));
    }
    EXPECT_TRUE(capture.Errors().empty()) << Joined(capture.Errors());
    EXPECT_TRUE(AsideFiles(dir).empty());

    sqlite3* db = nullptr;
    sqlite3_open(StoreFile(dir).c_str(), &db);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &query, nullptr);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    // Read through a separate connection after Prefs has closed: opening alone, even as const,
    // wrote the version into the file.
    EXPECT_EQ(sqlite3_column_int(query, 0), 1);
    sqlite3_finalize(query);
    sqlite3_close(db);
    log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine
