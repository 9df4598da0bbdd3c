/*
 * Wraps SQLite connections and prepared statements in owning handles. Opening, preparing,
 * executing and copying report errors by throwing Failure, while Step returns its code for the
 * caller to judge. A Statement is used in the order Bind, Step, Column or Text, then Reset before
 * the next use.
 */
#include "platform/prefs/sqlite.h"

namespace engine::sqlite {
namespace {

[[noreturn]] void Throw(sqlite3* db, int code) {
    // The low byte is the primary code: 266, a read error, becomes 10, SQLITE_IOERR. The message
    // is copied into the exception before unwinding can close the connection.
    throw Failure(code & 0xff, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

}  // namespace

Database Database::Open(const std::filesystem::path& file) {
    const std::string name = file.empty() ? ":memory:" : file.string();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db;
    db.handle_.reset(raw);  // sqlite3_open_v2 may hand back a handle even when it fails
    if (rc != SQLITE_OK) Throw(raw, rc);
    sqlite3_extended_result_codes(raw, 0);
    return db;
}

std::string Database::Message() const { return handle_ ? sqlite3_errmsg(handle_.get()) : "no database"; }

void Database::Execute(const char* sql) const {
    const int rc = sqlite3_exec(handle_.get(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Throw(handle_.get(), rc);
}

std::string Database::QueryText(const char* sql) const {
    Statement statement(*this, sql);
    const int rc = statement.Step();
    // No row gives an empty string, the same result as a NULL or empty column.
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) Throw(handle_.get(), rc);
    return std::string(statement.Text(0));
}

Database Database::InMemoryCopy() const {
    Database copy = Open({});
    sqlite3_backup* backup = sqlite3_backup_init(copy.Handle(), "main", handle_.get(), "main");
    if (!backup) Throw(copy.Handle(), sqlite3_errcode(copy.Handle()));
    const int stepped = sqlite3_backup_step(backup, -1);
    // Finish releases the backup and must run even after a failed step, so both results are
    // checked only afterwards.
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) Throw(nullptr, stepped);
    if (finished != SQLITE_OK) Throw(copy.Handle(), finished);
    return copy;
}

Statement::Statement(const Database& db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    // PERSISTENT tells SQLite that the statement will be kept for a long time and reused.
    const int rc = sqlite3_prepare_v3(db.Handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    handle_.reset(raw);
    if (rc != SQLITE_OK) Throw(db.Handle(), rc);
}

void Statement::Bind(int index, std::string_view text) {
    sqlite3_bind_text64(handle_.get(), index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void Statement::Bind(int index, std::int64_t number) { sqlite3_bind_int64(handle_.get(), index, number); }

void Statement::Bind(int index, double number) { sqlite3_bind_double(handle_.get(), index, number); }

// SQLITE_ROW (100) and SQLITE_DONE (101) fit in the low byte, so the mask only reduces extended
// error codes.
int Statement::Step() { return sqlite3_step(handle_.get()) & 0xff; }

Value Statement::Column(int index) const {
    switch (sqlite3_column_type(handle_.get(), index)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(handle_.get(), index));
        case SQLITE_FLOAT:
            return sqlite3_column_double(handle_.get(), index);
        case SQLITE_NULL:
            return nullptr;
        default:
            return std::string(Text(index));
    }
}

// Columns count from 0, while Bind's parameters count from 1. The view points into SQLite's memory
// and ends with the next Step or Reset, so copy what must last.
std::string_view Statement::Text(int index) const {
    // The pointer comes first: asking for the size before it can convert twice.
    const auto* text = static_cast<const char*>(sqlite3_column_blob(handle_.get(), index));
    const int size = sqlite3_column_bytes(handle_.get(), index);
    return text ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view();
}

std::int64_t Statement::Integer(int index) const { return sqlite3_column_int64(handle_.get(), index); }

void Statement::Reset() {
    if (!handle_) return;  // sqlite3_clear_bindings does not accept null
    sqlite3_reset(handle_.get());
    // A reset alone keeps the bindings, which would leave pointers to text the caller may free.
    sqlite3_clear_bindings(handle_.get());
}

}  // namespace engine::sqlite
