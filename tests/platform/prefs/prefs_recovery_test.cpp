#include "platform/prefs/prefs.h"

#include "platform/log/log.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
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
    std::sort(found.begin(), found.end());
    return found;
}

struct Damage {
    const char* name;
    std::function<void(const TempDir&)> make;
    const char* reason;
    std::vector<std::pair<std::string, std::string>> keptCompanions;  // suffix, content
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedStoreTest : public ::testing::TestWithParam<Damage> {
protected:
    void SetUp() override { log::SetConsoleEnabled(false); }
    void TearDown() override { log::SetConsoleEnabled(true); }
    TempDir dir;
    log::Capture capture;
};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreStarts) {
    const Damage& damage = GetParam();
    damage.make(dir);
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
    EXPECT_TRUE(ReadFile(aside[0]) == original) << "the damaged file was changed";
    for (std::size_t i = 1; i < aside.size(); ++i) {
        EXPECT_TRUE(aside[i] == fs::path(aside[0]).concat("-wal") || aside[i] == fs::path(aside[0]).concat("-shm"))
            << aside[i];
    }
    for (const auto& [suffix, content] : damage.keptCompanions) {
        EXPECT_EQ(ReadFile(fs::path(aside[0]).concat(suffix)), content) << suffix;
    }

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
        Damage{"FailedIntegrityCheck",
               [](const TempDir& dir) {
                   {
                       Prefs prefs(dir.Path());
                       for (int i = 0; i < 300; ++i) prefs.SetString("key" + std::to_string(i), std::string(100, 'v'));
                   }  // closing the last connection folds the log into the file
                   std::string bytes = ReadFile(StoreFile(dir));
                   ASSERT_GT(bytes.size(), 3 * 4096u);
                   bytes.replace(2 * 4096 + 100, 800, 800, '\xde');
                   WriteFile(StoreFile(dir), bytes);
               },
               "integrity check failed", {}}),
    [](const auto& info) { return info.param.name; });

class UnusableFolderTest : public ::testing::Test {
protected:
    void SetUp() override { log::SetConsoleEnabled(false); }
    void TearDown() override { log::SetConsoleEnabled(true); }
    TempDir dir;
    log::Capture capture;
};

TEST_F(UnusableFolderTest, FallsBackToMemoryWithAClearError) {
    WriteFile(dir / "file", "not a folder");
    fs::create_directories(dir / "taken" / Prefs::kFileName);
    struct Case {
        fs::path dataDir;
        const char* problem;
    };
    const Case cases[] = {
        {dir / "file" / "shooter", "cannot create the data folder"},
        {dir / "taken", "cannot open"},
    };
    for (const Case& c : cases) {
        capture.Clear();
        Prefs prefs(c.dataDir);
        ASSERT_EQ(capture.Errors().size(), 1u) << c.dataDir;
        EXPECT_NE(capture.Errors()[0].find(c.problem), std::string::npos) << capture.Errors()[0];
        EXPECT_NE(capture.Errors()[0].find("this session only"), std::string::npos) << capture.Errors()[0];
        EXPECT_TRUE(prefs.File().empty());

        prefs.SetString("zone", "docks");
        EXPECT_EQ(prefs.GetString("zone"), "docks");
        prefs.Flush();
        EXPECT_EQ(capture.Errors().size(), 1u);
    }
    EXPECT_TRUE(fs::is_directory(dir / "taken" / Prefs::kFileName));
    EXPECT_TRUE(AsideFiles(dir).empty());
}

}  // namespace
}  // namespace engine
