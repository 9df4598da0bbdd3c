/*
 * Checks the preference store both through its own calls and through plain SQLite connections on
 * the same file, so that behaviour and file format are held fixed together. One list of awkward
 * keys and values is stored, read back, deleted and copied by several tests, with small helpers
 * choosing the typed call from the kind of value an entry holds. Opening a second Prefs on the
 * same folder separates what reached the file from what the first object remembers. Errors go to a
 * capture in the fixture, where the tests count them or expect none.
 */
#include "platform/prefs/prefs.h"

#include "platform/log/log.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace engine {
namespace {

using testing::TempDir;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { log::SetConsoleEnabled(false); }
    void TearDown() override { log::SetConsoleEnabled(true); }

    // Runs SQL on the store's file the way a tool or a player would.
    void Shell(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / Prefs::kFileName).c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql;
        // SQLite allocates the message, so it must be freed with SQLite's own call, which accepts
        // null when there was no error.
        sqlite3_free(error);
        sqlite3_close(db);
    }

    TempDir dir;
    // Exists before a test opens its first store, so messages logged while opening are caught too.
    log::Capture capture;
};

using Value = std::variant<int, float, std::string>;

struct Entry {
    std::string key;
    Value value;
};

const std::vector<Entry>& Entries() {
    // Covers the limits of each type and text that is easily cut or misread. The value with a nul
    // inside gives its length, as the literal would otherwise end after \"a\". The key made of SQL
    // would break a statement that pasted keys into its text. NaN is left out because it never
    // equals itself, which the comparisons here rely on.
    static const std::vector<Entry> entries{
        {"level", 12},
        {"int.min", INT_MIN},
        {"int.max", INT_MAX},
        {"Master", -80.5f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::infinity()},
        {"name", std::string("Ærøskøbing 東京")},
        {"empty", std::string()},
        {"nul", std::string("a\0b", 3)},
        {"save.slot1", std::string(200'000, '{')},
        {"'; DROP TABLE prefs; --", 1},
        {"", std::string("the empty key")},
    };
    return entries;
}

// Turns the variant's index (0, 1, 2) straight into a PrefType, so the order int, float, string in
// Value must match the order of the enum. Reordering either one would make the helpers below call
// the wrong functions.
PrefType TypeOf(const Entry& entry) { return static_cast<PrefType>(entry.value.index()); }

void Store(Prefs& prefs, const Entry& entry) {
    switch (TypeOf(entry)) {
        case PrefType::Int: return prefs.SetInt(entry.key, std::get<int>(entry.value));
        case PrefType::Float: return prefs.SetFloat(entry.key, std::get<float>(entry.value));
        case PrefType::String: return prefs.SetString(entry.key, std::get<std::string>(entry.value));
    }
}

// The fallbacks 3 and \"x\" match no entry and differ from the usual zero and empty text, so a
// failed read cannot pass for a stored value.
Value Load(const Prefs& prefs, const std::string& key, PrefType type) {
    switch (type) {
        case PrefType::Int: return prefs.GetInt(key, 3);
        case PrefType::Float: return prefs.GetFloat(key, 3);
        case PrefType::String: return prefs.GetString(key, "x");
    }
    return {};
}

// Presence, type and value are asked separately, because a stored value can equal what a missing
// key would give, such as the empty string.
void ExpectStored(const Prefs& prefs, const Entry& entry) {
    EXPECT_TRUE(prefs.HasKey(entry.key)) << entry.key;
    EXPECT_EQ(prefs.TypeOf(entry.key), TypeOf(entry)) << entry.key;
    EXPECT_EQ(Load(prefs, entry.key, TypeOf(entry)), entry.value) << entry.key;
}

TEST_F(PrefsTest, ValuesKeepTheirTypesAcrossReopening) {
    {
        Prefs prefs(dir.Path());
        for (const Entry& entry : Entries()) Store(prefs, entry);
        // A second loop, after all writes are done, also notices a write that disturbed an earlier
        // key.
        for (const Entry& entry : Entries()) ExpectStored(prefs, entry);
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    const Prefs reopened(dir.Path());
    EXPECT_EQ(reopened.File(), dir / Prefs::kFileName);
    for (const Entry& entry : Entries()) ExpectStored(reopened, entry);
    // SQLite turns a bound NaN into NULL, so the store has to bring it back itself. The fallback
    // of 1 would show if it were lost on the way.
    EXPECT_TRUE(std::isnan(reopened.GetFloat("nan", 1)));
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(PrefsTest, MissingKeysReadAsTheFallbackQuietly) {
    const Prefs prefs(dir.Path());
    EXPECT_EQ(prefs.GetInt("missing"), 0);
    EXPECT_EQ(prefs.GetInt("missing", -4), -4);
    EXPECT_EQ(prefs.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("missing"), "");
    EXPECT_EQ(prefs.GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(prefs.HasKey("missing"));
    // No type at all, which tells a missing key from one that holds a default value.
    EXPECT_EQ(prefs.TypeOf("missing"), std::nullopt);
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(PrefsTest, ReadingAnotherTypeLogsBothTypesAndGivesTheFallback) {
    Prefs prefs(dir.Path());
    prefs.SetInt("kills", 5);
    prefs.SetFloat("volume", 0.5f);
    prefs.SetString("zone", "docks");

    struct Case {
        const char* key;
        PrefType readAs;
        const char* message;
    };
    const Case cases[] = {
        {"kills", PrefType::Float, "is stored as int, read as float"},
        {"kills", PrefType::String, "is stored as int, read as string"},
        {"volume", PrefType::Int, "is stored as float, read as int"},
        {"volume", PrefType::String, "is stored as float, read as string"},
        {"zone", PrefType::Int, "is stored as string, read as int"},
        {"zone", PrefType::Float, "is stored as string, read as float"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of one belongs to this read. The read of \"missing\"
        // used for comparison logs nothing and does not add to it.
        capture.Clear();
        EXPECT_EQ(Load(prefs, c.key, c.readAs), Load(prefs, "missing", c.readAs)) << c.message;
        ASSERT_EQ(capture.Errors().size(), 1u) << c.message;
        // The whole phrase is matched, key included, for example \"'kills' is stored as int, read
        // as float\".
        EXPECT_NE(capture.Errors()[0].find(std::string("'") + c.key + "' " + c.message), std::string::npos)
            << capture.Errors()[0];
    }
    // The value itself is untouched.
    EXPECT_EQ(prefs.GetInt("kills"), 5);
}

TEST_F(PrefsTest, WritingAnotherTypeReplacesTheType) {
    Prefs prefs(dir.Path());
    prefs.SetInt("difficulty", 2);
    prefs.SetString("difficulty", "hard");
    // A key has one row and so one type: the second write replaces the integer instead of standing
    // beside it.
    EXPECT_EQ(prefs.TypeOf("difficulty"), PrefType::String);
    EXPECT_EQ(prefs.GetString("difficulty"), "hard");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    {
        Prefs prefs(dir.Path());
        for (const Entry& entry : Entries()) Store(prefs, entry);
        prefs.DeleteKey("level");
        // Deleting a key that was never set is no error; the check at the end of the test covers
        // it.
        prefs.DeleteKey("never set");
        EXPECT_FALSE(prefs.HasKey("level"));
        EXPECT_EQ(prefs.GetInt("level", -1), -1);
        EXPECT_TRUE(prefs.HasKey("name"));
    }
    // Opened anew to show that the deletion reached the file and took only the one key with it.
    Prefs prefs(dir.Path());
    EXPECT_FALSE(prefs.HasKey("level"));
    EXPECT_TRUE(prefs.HasKey("name"));
    prefs.DeleteAll();
    for (const Entry& entry : Entries()) EXPECT_FALSE(prefs.HasKey(entry.key)) << entry.key;
    // The emptied store must still accept writes.
    prefs.SetInt("level", 1);
    EXPECT_EQ(prefs.GetInt("level"), 1);
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(PrefsTest, FileHasTheDocumentedSchemaForTools) {
    { Prefs prefs(dir.Path()); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / Prefs::kFileName).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    // Joins the definitions of all tables into one text, so a single comparison checks the wording
    // and also that there is no second table.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT group_concat(sql) FROM sqlite_schema WHERE type = 'table'", -1, &query,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)),
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
                 "('int','float','string')), value)");
    sqlite3_finalize(query);
    // SQLite records WAL mode in the file itself, which is why a new connection sees the mode that
    // Prefs chose.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &query, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), "wal");
    sqlite3_finalize(query);
    // The CHECK on the type column holds for outside tools too: a type name other than the three
    // is refused by the database.
    EXPECT_NE(sqlite3_exec(db, "INSERT INTO prefs VALUES('k', 'bool', 1)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(PrefsTest, HandEditedValuesReadWhenTheyFitTheirType) {
    { Prefs prefs(dir.Path()); }
    // The value column has no declared type, so SQLite keeps each value as written. A whole 3 can
    // serve as a float. The others do not fit: a word, a real number and an integer as int, and a
    // number as string. 4294967296 is 2^32 and would turn into 0 if it were cut to 32 bits.
    Shell("INSERT INTO prefs VALUES('whole', 'float', 3), ('word', 'int', 'three'), ('wide', 'int', 1e10),"
          "('big', 'int', 4294967296), ('number', 'string', 4)");
    const Prefs prefs(dir.Path());
    EXPECT_EQ(prefs.GetFloat("whole"), 3.0f);
    // Checked before the bad rows are read, so it speaks for the whole-number float alone.
    EXPECT_TRUE(capture.Errors().empty());
    EXPECT_EQ(prefs.GetInt("word", -1), -1);
    EXPECT_EQ(prefs.GetInt("wide", -1), -1);
    EXPECT_EQ(prefs.GetInt("big", -1), -1);
    EXPECT_EQ(prefs.GetString("number", "x"), "x");
    // One message for each of the four values that did not fit.
    EXPECT_EQ(capture.Count("holds no valid"), 4u);
}

TEST_F(PrefsTest, FlushLeavesEverythingInTheDatabaseFile) {
    Prefs prefs(dir.Path());
    for (const Entry& entry : Entries()) Store(prefs, entry);
    const auto wal = dir / (std::string(Prefs::kFileName) + "-wal");
    // The log must hold something first, or finding it empty after Flush would prove nothing.
    ASSERT_GT(std::filesystem::file_size(wal), 0u);
    prefs.Flush();
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);

    // The file alone, as a backup tool would copy it, has every value.
    TempDir copy;
    // Copies the main file while the store is still open and without its log, so a value that
    // lived only in the log would be missing from the copy.
    std::filesystem::copy_file(dir / Prefs::kFileName, copy / Prefs::kFileName);
    const Prefs fromCopy(copy.Path());
    for (const Entry& entry : Entries()) ExpectStored(fromCopy, entry);
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(PrefsTest, ProcessWideStore) {
    // Before Open, values only last for the session.
    Prefs::Get().SetInt("early", 1);
    EXPECT_TRUE(capture.Contains("before Prefs::Open"));
    EXPECT_EQ(Prefs::Get().GetInt("early"), 1);
    EXPECT_TRUE(Prefs::Get().File().empty());

    Prefs& opened = Prefs::Open(dir.Path());
    // Open changes what stands behind Get and returns that same object.
    EXPECT_EQ(&opened, &Prefs::Get());
    // Values set before Open are not carried over into the file.
    EXPECT_FALSE(Prefs::Get().HasKey("early"));
    Prefs::Get().SetString("zone", "docks");
    // A separate store on the folder sees the value while the shared one is still open, so it did
    // reach the file.
    EXPECT_EQ(Prefs(dir.Path()).GetString("zone"), "docks");
}

TEST_F(PrefsTest, DefaultDataDirFollowsXdg) {
    struct Case {
        const char* xdg;  // null: unset
        const char* home;
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME counts. Unset, empty and relative values all lead to
    // .local/share under HOME, and each path ends in the game's own folder.
    const Case cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/shooter"},
        {nullptr, "/home/ann", "/home/ann/.local/share/shooter"},
        {"", "/home/ann", "/home/ann/.local/share/shooter"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/shooter"},
    };
    // Copies the text, since the pointer from getenv may not outlast a later setenv. The optional
    // keeps an unset variable apart from an empty one.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    };
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");
    for (const Case& c : cases) {
        c.xdg ? ::setenv("XDG_DATA_HOME", c.xdg, 1) : ::unsetenv("XDG_DATA_HOME");
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(Prefs::DefaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    // The environment belongs to the whole process, so later tests would otherwise run with the
    // last case's folders.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
}  // namespace engine
