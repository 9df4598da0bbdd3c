#include "platform/prefs/store_file.h"

#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/store_schema.h"

#include <fmt/chrono.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

namespace engine::prefs_detail {
namespace {

namespace fs = std::filesystem;

// Another process holding the file (a second copy of the game) gets this
// long to let go before the open counts as failed.
constexpr int kBusyTimeoutMs = 2000;

// Checks run before anything is written, so a damaged file is kept as found.
sqlite::Database OpenFile(const fs::path& file) {
    sqlite::Database db = sqlite::Database::Open(file);
    // SQLite quietly opens a file it may not write read-only; every setting
    // would then fail to store, one error at a time.
    if (sqlite3_db_readonly(db.Handle(), "main") == 1) throw sqlite::Failure(SQLITE_READONLY, "it is read-only");
    sqlite3_busy_timeout(db.Handle(), kBusyTimeoutMs);
    // Closing normally folds the log into the file and deletes it; a file
    // that fails its checks must be kept with its log as they were.
    sqlite3_db_config(db.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The first read looks at the header: a file that is not a database fails
    // here. One problem is enough; its last line says what is wrong.
    if (const std::string integrity = db.QueryText("PRAGMA integrity_check(1)"); integrity != "ok") {
        throw sqlite::Failure(SQLITE_CORRUPT, "integrity check failed: " + integrity.substr(integrity.rfind('\n') + 1));
    }
    PrepareSchema(db);
    sqlite3_db_config(db.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (db.QueryText("PRAGMA journal_mode = WAL") != "wal") {
        throw sqlite::Failure(SQLITE_CANTOPEN, "cannot keep a write-ahead log beside it");
    }
    db.Execute("PRAGMA synchronous = FULL");
    return db;
}

// SQLite skips the busy handler where waiting could deadlock (two copies both
// turning a new file to WAL, say) and reports the lock at once; the open is
// then tried again from the start, each copy backing off a little longer.
sqlite::Database OpenFileWaiting(const fs::path& file) {
    constexpr int kAttempts = 8;
    for (int attempt = 1;; ++attempt) {
        try {
            return OpenFile(file);
        } catch (const sqlite::Failure& failure) {
            if (failure.Code() != SQLITE_BUSY || attempt == kAttempts) throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10 * attempt * attempt));
    }
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    return fs::path(file).concat(suffix);
}

// Renames the damaged file, with its log and shared-memory index, to
// prefs-damaged-<time>.sqlite3 beside it. A leftover log must never meet the
// fresh file, so one that cannot be moved is deleted.
std::optional<fs::path> MoveAside(const fs::path& file) {
    const std::string stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(std::time(nullptr)));
    const auto asideName = [&](int n) {
        const std::string counter = n > 1 ? fmt::format("-{}", n) : "";
        return file.parent_path() /
               fmt::format("{}-damaged-{}{}{}", file.stem().string(), stamp, counter, file.extension().string());
    };
    std::error_code ec;
    fs::path aside = asideName(1);
    for (int n = 2; fs::exists(aside, ec); ++n) aside = asideName(n);

    fs::rename(file, aside, ec);
    if (ec) {
        log::Error("prefs: cannot move the damaged '{}' aside: {}", file.string(), ec.message());
        return std::nullopt;
    }
    for (const std::string_view suffix : {"-wal", "-shm"}) {
        const fs::path companion = WithSuffix(file, suffix);
        fs::rename(companion, WithSuffix(aside, suffix), ec);
        if (ec) fs::remove(companion, ec);
        if (fs::exists(companion, ec)) {
            log::Error("prefs: cannot move '{}' out of the way", companion.string());
            return std::nullopt;
        }
    }
    return aside;
}

OpenedDatabase InMemoryAfter(std::string_view problem) {
    log::Error("prefs: {}; settings will last for this session only", problem);
    return OpenMemoryDatabase();
}

// A store the game may read but not write: the player's values still hold
// for the session. One that cannot be read either starts empty.
OpenedDatabase SessionCopyOf(const fs::path& file) {
    log::Error("prefs: cannot write '{}'; its settings will last for this session only", file.string());
    try {
        OpenedDatabase copy{sqlite::Database::Open(file).InMemoryCopy(), {}};
        PrepareSchema(copy.db);
        return copy;
    } catch (const sqlite::Failure&) {
        return OpenMemoryDatabase();
    }
}

}  // namespace

OpenedDatabase OpenMemoryDatabase() {
    try {
        sqlite::Database db = sqlite::Database::Open({});
        PrepareSchema(db);
        return {std::move(db), {}};
    } catch (const sqlite::Failure& failure) {
        log::Error("prefs: cannot create an in-memory store: {}", failure.what());
        return {};
    }
}

OpenedDatabase OpenStoreDatabase(const fs::path& dataDir) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return InMemoryAfter(fmt::format("cannot create the data folder '{}': {}", dataDir.string(), ec.message()));

    const fs::path file = dataDir / Prefs::kFileName;
    std::string damage;
    try {
        return {OpenFileWaiting(file), file};
    } catch (const sqlite::Failure& failure) {
        if (failure.Code() == SQLITE_READONLY) return SessionCopyOf(file);
        if (!failure.IsCorruption()) {
            return InMemoryAfter(fmt::format("cannot open '{}': {}", file.string(), failure.what()));
        }
        damage = failure.what();
    }

    // The connection is closed by now, so the files can move.
    const std::optional<fs::path> aside = MoveAside(file);
    if (!aside) return InMemoryAfter(fmt::format("'{}' is damaged ({})", file.string(), damage));
    log::Error("prefs: '{}' is damaged ({}); kept it as '{}' and started a fresh store", file.string(), damage,
               aside->string());
    try {
        return {OpenFileWaiting(file), file};
    } catch (const sqlite::Failure& failure) {
        return InMemoryAfter(fmt::format("cannot create '{}': {}", file.string(), failure.what()));
    }
}

}  // namespace engine::prefs_detail
