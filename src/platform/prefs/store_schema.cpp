#include "platform/prefs/store_schema.h"

#include <fmt/format.h>

#include <charconv>
#include <iterator>
#include <string>
#include <vector>

namespace engine::prefs_detail {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value)";

// Step i brings a store of version i to version i + 1. A change of the table
// adds a step here instead of making every player's store look damaged.
constexpr const char* kUpgrades[] = {
    // The first stores had today's table but no version.
    "",
};
constexpr int kVersion = static_cast<int>(std::size(kUpgrades));

int StoredVersion(const sqlite::Database& db) {
    const std::string text = db.QueryText("PRAGMA user_version");
    int version = 0;
    std::from_chars(text.data(), text.data() + text.size(), version);
    return version;
}

struct SchemaObject {
    std::string type, name;
};

// Everything the file defines, leaving out SQLite's own objects (the key's
// index among them); user objects cannot have those names.
std::vector<SchemaObject> SchemaObjects(const sqlite::Database& db) {
    sqlite::Statement query(db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite%' ORDER BY name");
    std::vector<SchemaObject> objects;
    while (query.Step() == SQLITE_ROW) objects.push_back({std::string(query.Text(0)), std::string(query.Text(1))});
    return objects;
}

[[noreturn]] void ThrowForeign(const std::string& what) {
    throw sqlite::Failure(SQLITE_CORRUPT, "its schema is not the preference table (" + what + ")");
}

void CheckLayout(const sqlite::Database& db) {
    for (const SchemaObject& object : SchemaObjects(db)) {
        if (object.type != "table" || object.name != "prefs") ThrowForeign(object.type + " '" + object.name + "'");
    }
    struct Column {
        std::string name, type;
        std::int64_t notNull, primaryKey;
        bool operator==(const Column&) const = default;
    };
    const std::vector<Column> expected{{"key", "TEXT", 0, 1}, {"type", "TEXT", 1, 0}, {"value", "", 0, 0}};
    std::vector<Column> columns;
    sqlite::Statement info(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')");
    while (info.Step() == SQLITE_ROW) {
        columns.push_back({std::string(info.Text(0)), std::string(info.Text(1)), info.Integer(2), info.Integer(3)});
    }
    if (columns.empty()) ThrowForeign("no prefs table");
    if (columns != expected) ThrowForeign("other columns");
}

void BringUpToDate(const sqlite::Database& db) {
    const int stored = StoredVersion(db);
    int version = stored;
    if (version > kVersion) {
        throw sqlite::Failure(SQLITE_CANTOPEN, fmt::format("it was written by a newer version of the game (store "
                                                           "version {}, this one knows up to {}); it is kept as it is",
                                                           version, kVersion));
    }
    if (version == 0 && SchemaObjects(db).empty()) {
        db.Execute(kCreateTable);
        version = kVersion;
    }
    for (; version < kVersion; ++version) db.Execute(kUpgrades[version]);
    CheckLayout(db);
    if (stored != kVersion) db.Execute(fmt::format("PRAGMA user_version = {}", kVersion).c_str());
}

}  // namespace

void PrepareSchema(const sqlite::Database& db) {
    // IMMEDIATE takes the write lock before the first look, so a second copy
    // of the game starting at the same moment waits here (the busy timeout)
    // and then finds the table made, instead of making it a second time.
    db.Execute("BEGIN IMMEDIATE");
    try {
        BringUpToDate(db);
        db.Execute("COMMIT");
    } catch (...) {
        // Leaves a foreign or newer file exactly as it was found.
        sqlite3_exec(db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace engine::prefs_detail
