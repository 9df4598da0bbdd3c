#pragma once
// A thin RAII layer over the SQLite C API, just what the store needs.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace engine::sqlite {

// A failed call, with SQLite's primary result code.
class Failure : public std::runtime_error {
public:
    Failure(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int Code() const { return code_; }
    // The file is not a database or is damaged, as opposed to unreachable.
    bool IsCorruption() const { return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB; }

private:
    int code_;
};

// A column's value. BLOBs read as their bytes in a string.
using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

class Database {
public:
    Database() = default;
    // Opens or creates a file, or an in-memory database when `file` is empty.
    // Throws Failure.
    static Database Open(const std::filesystem::path& file);

    explicit operator bool() const { return handle_ != nullptr; }
    sqlite3* Handle() const { return handle_.get(); }
    std::string Message() const;

    // Runs statements that return no rows. Throws Failure.
    void Execute(const char* sql) const;
    // The first column of the first row, as text. Throws Failure.
    std::string QueryText(const char* sql) const;
    // The whole database copied into a new in-memory one. Throws Failure.
    Database InMemoryCopy() const;

private:
    struct Close {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    std::unique_ptr<sqlite3, Close> handle_;
};

// A prepared statement, kept for reuse.
class Statement {
public:
    Statement() = default;
    // Throws Failure.
    Statement(const Database& db, const char* sql);

    explicit operator bool() const { return handle_ != nullptr; }

    // Text is bound without a copy: it must stay alive until Reset().
    void Bind(int index, std::string_view text);
    void Bind(int index, std::int64_t number);
    void Bind(int index, double number);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    Value Column(int index) const;
    std::string_view Text(int index) const;
    std::int64_t Integer(int index) const;

    // Ends the current use: an unfinished SELECT would otherwise hold its
    // read transaction open and block checkpoints.
    void Reset();

private:
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    std::unique_ptr<sqlite3_stmt, Finalize> handle_;
};

// Resets a statement when the scope that uses it ends.
class [[nodiscard]] ResetOnExit {
public:
    explicit ResetOnExit(Statement& statement) : statement_(statement) {}
    ~ResetOnExit() { statement_.Reset(); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    Statement& statement_;
};

}  // namespace engine::sqlite
