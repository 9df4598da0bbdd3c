#pragma once
// The store's one table and the version kept in the file's user_version. A
// file is a store only when it holds that table and nothing else: a view or
// a trigger could hide or delete rows behind the game's back.

#include "platform/prefs/sqlite.h"

namespace engine::prefs_detail {

// Creates the table in a new database, upgrades an older store in place and
// checks what it finds, all in one transaction that waits for any other copy
// of the game doing the same. Throws sqlite::Failure: damage for foreign
// content, a plain failure (the file left as it is) for a store written by a
// newer game or a lock that is never released.
void PrepareSchema(const sqlite::Database& db);

}  // namespace engine::prefs_detail
