#pragma once
// Where the store's database comes from: the file in the data folder,
// checked and, when damaged, replaced by a fresh one; or memory when the
// folder cannot be used.

#include "platform/prefs/sqlite.h"

#include <filesystem>

namespace engine::prefs_detail {

struct OpenedDatabase {
    sqlite::Database db;
    std::filesystem::path file;  // empty when in memory
};

// Never fails: every problem is logged and ends in a usable database.
OpenedDatabase OpenStoreDatabase(const std::filesystem::path& dataDir);
OpenedDatabase OpenMemoryDatabase();

}  // namespace engine::prefs_detail
