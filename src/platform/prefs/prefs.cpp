/*
 * Stores typed settings in a SQLite table and reads them back with a fallback. The getters and
 * setters go through Store's Read and Write, which share four prepared statements and one mutex; a
 * statement carries bindings and a cursor, so its use from bind to reset must stay under that
 * lock. Failures are logged rather than thrown, and a failed read gives the fallback. Batch wraps
 * the writes in a transaction, while Open and Get manage a single process-wide instance.
 */
#include "platform/prefs/prefs.h"

#include "platform/log/log.h"
#include "platform/prefs/sqlite.h"
#include "platform/prefs/store_file.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Indexed by PrefType, so the order must match the enum. The names are also written into rows, so
// renaming one makes existing rows fail the type check in Read.
constexpr std::string_view kTypeNames[] = {"int", "float", "string"};

std::optional<PrefType> ParsePrefType(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kTypeNames); ++i) {
        if (kTypeNames[i] == name) return static_cast<PrefType>(i);
    }
    return std::nullopt;
}

// Turns a stored value into the type asked for, or nothing when the row was
// edited into something else.
template <class T>
std::optional<T> Decode(const sqlite::Value& stored);

template <>
std::optional<int> Decode<int>(const sqlite::Value& stored) {
    const auto* number = std::get_if<std::int64_t>(&stored);
    // The column holds 64 bits: with a 32-bit int, 3000000000 is refused here instead of wrapping
    // to a negative number.
    if (!number || !std::in_range<int>(*number)) return std::nullopt;
    return static_cast<int>(*number);
}

template <>
std::optional<float> Decode<float>(const sqlite::Value& stored) {
    // SetFloat widened the value to double, which is exact, so narrowing it again returns the same
    // float.
    if (const auto* number = std::get_if<double>(&stored)) return static_cast<float>(*number);
    // Whole numbers typed into the sqlite3 shell arrive as integers.
    if (const auto* number = std::get_if<std::int64_t>(&stored)) return static_cast<float>(*number);
    // SQLite stores NaN as NULL.
    if (std::holds_alternative<std::nullptr_t>(stored)) return std::numeric_limits<float>::quiet_NaN();
    return std::nullopt;
}

template <>
std::optional<std::string> Decode<std::string>(const sqlite::Value& stored) {
    if (const auto* text = std::get_if<std::string>(&stored)) return *text;
    return std::nullopt;
}

std::unique_ptr<Prefs>& Instance() {
    static std::unique_ptr<Prefs> instance;
    return instance;
}

}  // namespace

std::string_view PrefTypeName(PrefType type) { return kTypeNames[static_cast<std::size_t>(type)]; }

struct Prefs::Store {
    explicit Store(prefs_detail::OpenedDatabase opened) : db(std::move(opened.db)), file(std::move(opened.file)) {
        // If a prepare fails, that statement and the ones after it stay empty. The store still
        // exists; using an empty statement makes Step return an error, which the callers log.
        try {
            select = sqlite::Statement(db, "SELECT type, value FROM prefs WHERE key = ?1");
            upsert = sqlite::Statement(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
            erase = sqlite::Statement(db, "DELETE FROM prefs WHERE key = ?1");
            eraseAll = sqlite::Statement(db, "DELETE FROM prefs");
        } catch (const sqlite::Failure& failure) {
            log::Error("prefs: cannot prepare the store's queries: {}", failure.what());
        }
    }

    struct Entry {
        std::string type;
        sqlite::Value value;
    };

    // HasKey and TypeOf skip the value: it may be a whole save document.
    std::optional<Entry> Find(std::string_view key, bool withValue = true) {
        // Takes no lock itself: Read, HasKey and TypeOf already hold the mutex, and locking it
        // twice on one thread is not allowed.
        const sqlite::ResetOnExit reset(select);
        select.Bind(1, key);
        switch (select.Step()) {
            case SQLITE_ROW:
                // The entry owns copies of the text and value, made before the reset ends the row
                // they come from.
                return Entry{std::string(select.Text(0)), withValue ? select.Column(1) : sqlite::Value()};
            case SQLITE_DONE:
                return std::nullopt;
            default:
                log::Error("prefs: cannot read '{}': {}", key, db.Message());
                return std::nullopt;
        }
    }

    template <class T>
    std::optional<T> Read(std::string_view key, PrefType wanted) {
        const std::lock_guard lock(mutex);
        const std::optional<Entry> entry = Find(key);
        if (!entry) return std::nullopt;
        // Types must match exactly: an int row is not converted for GetFloat, it gives the
        // fallback.
        if (entry->type != PrefTypeName(wanted)) {
            log::Error("prefs: '{}' is stored as {}, read as {}; using the fallback", key, entry->type,
                       PrefTypeName(wanted));
            return std::nullopt;
        }
        std::optional<T> value = Decode<T>(entry->value);
        if (!value) log::Error("prefs: '{}' holds no valid {}; using the fallback", key, entry->type);
        return value;
    }

    template <class V>
    void Write(std::string_view key, PrefType type, V value) {
        const std::lock_guard lock(mutex);
        // Declared after the lock, so the reset runs first and the statement is clean before
        // another thread can take it. The key and any text are bound without a copy and need to
        // live only until then.
        const sqlite::ResetOnExit reset(upsert);
        upsert.Bind(1, key);
        upsert.Bind(2, PrefTypeName(type));
        upsert.Bind(3, value);
        if (upsert.Step() != SQLITE_DONE) log::Error("prefs: cannot store '{}': {}", key, db.Message());
    }

    // Members are destroyed in reverse order, so the statements below are finalized before the
    // connection closes.
    sqlite::Database db;
    fs::path file;
    std::mutex mutex;
    // Statements last as long as the connection, prepared once.
    sqlite::Statement select, upsert, erase, eraseAll;
};

Prefs::Prefs(const fs::path& dataDir)
    : store_(std::make_unique<Store>(prefs_detail::OpenStoreDatabase(dataDir))) {}

Prefs::Prefs(std::unique_ptr<Store> store) : store_(std::move(store)) {}

Prefs Prefs::InMemory() { return Prefs(std::make_unique<Store>(prefs_detail::OpenMemoryDatabase())); }

// Defaulted here, where Store is complete; the unique_ptr cannot delete it from the header's
// forward declaration.
Prefs::Prefs(Prefs&&) noexcept = default;
Prefs& Prefs::operator=(Prefs&&) noexcept = default;
Prefs::~Prefs() = default;

// Destroys the previous store, so references from an earlier Open or Get dangle afterwards.
Prefs& Prefs::Open(const fs::path& dataDir) {
    Instance().reset();  // close the old file before opening, in case it is the same one
    Instance() = std::make_unique<Prefs>(dataDir);
    return *Instance();
}

Prefs& Prefs::Get() {
    // The memory store is kept as the instance, so the error is logged once, not on each call. A
    // later Open discards it with its values.
    if (!Instance()) {
        log::Error("prefs: used before Prefs::Open; settings will last for this session only");
        Instance() = std::make_unique<Prefs>(InMemory());
    }
    return *Instance();
}

fs::path Prefs::DefaultDataDir() {
    // The XDG rules: an unset, empty or relative value means the default.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "shooter";
    }
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the home folder in the user database.
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!home || !*home) {
        log::Error("prefs: no home folder; keeping data in ./shooter-data");
        return "shooter-data";
    }
    return fs::path(home) / ".local" / "share" / "shooter";
}

int Prefs::GetInt(std::string_view key, int fallback) const {
    return store_->Read<int>(key, PrefType::Int).value_or(fallback);
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
    return store_->Read<float>(key, PrefType::Float).value_or(fallback);
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
    return store_->Read<std::string>(key, PrefType::String).value_or(std::string(fallback));
}

void Prefs::SetInt(std::string_view key, int value) {
    // The cast picks the Bind overload: a plain int would be ambiguous between the 64-bit and
    // double versions.
    store_->Write(key, PrefType::Int, static_cast<std::int64_t>(value));
}

void Prefs::SetFloat(std::string_view key, float value) {
    store_->Write(key, PrefType::Float, static_cast<double>(value));
}

void Prefs::SetString(std::string_view key, std::string_view value) { store_->Write(key, PrefType::String, value); }

// The mutex is held only while the transaction begins, since the setters need it during the batch.
// Any write through this store before the commit therefore joins the transaction, whichever thread
// makes it. The Prefs must outlive the Batch and not be moved from meanwhile.
Prefs::Batch::Batch(Prefs& prefs) : prefs_(prefs) {
    const std::lock_guard lock(prefs_.store_->mutex);
    sqlite3* db = prefs_.store_->db.Handle();
    if (!sqlite3_get_autocommit(db)) return;  // inside another batch: its commit covers these writes
    // IMMEDIATE takes the write lock now, so a conflict with another process shows up here and not
    // halfway through the writes. If it fails, each write commits on its own.
    began_ = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!began_) log::Error("prefs: cannot begin a batch: {}", prefs_.store_->db.Message());
}

Prefs::Batch::~Batch() {
    // Only the batch that began the transaction ends it; a nested one leaves that to the outer
    // batch.
    if (!began_) return;
    const std::lock_guard lock(prefs_.store_->mutex);
    sqlite3* db = prefs_.store_->db.Handle();
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        log::Error("prefs: cannot commit a batch: {}", prefs_.store_->db.Message());
        // A failed commit can leave the transaction open, and later writes would then join it
        // without being committed. Rolling back drops the batch's writes and returns to one commit
        // per write.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

bool Prefs::HasKey(std::string_view key) const {
    const std::lock_guard lock(store_->mutex);
    return store_->Find(key, /*withValue=*/false).has_value();
}

std::optional<PrefType> Prefs::TypeOf(std::string_view key) const {
    const std::lock_guard lock(store_->mutex);
    const auto entry = store_->Find(key, /*withValue=*/false);
    // An unknown type name in the row gives nothing, so HasKey can be true while TypeOf is empty.
    return entry ? ParsePrefType(entry->type) : std::nullopt;
}

void Prefs::DeleteKey(std::string_view key) {
    const std::lock_guard lock(store_->mutex);
    const sqlite::ResetOnExit reset(store_->erase);
    store_->erase.Bind(1, key);
    // Deleting a key that does not exist also ends in SQLITE_DONE, so it is not an error.
    if (store_->erase.Step() != SQLITE_DONE) {
        log::Error("prefs: cannot delete '{}': {}", key, store_->db.Message());
    }
}

void Prefs::DeleteAll() {
    const std::lock_guard lock(store_->mutex);
    const sqlite::ResetOnExit reset(store_->eraseAll);
    if (store_->eraseAll.Step() != SQLITE_DONE) {
        log::Error("prefs: cannot delete every key: {}", store_->db.Message());
    }
}

void Prefs::Flush() {
    const std::lock_guard lock(store_->mutex);
    if (store_->file.empty()) return;
    // TRUNCATE copies the whole log into the database and cuts the log to zero bytes. During a
    // Batch the open transaction makes this fail, which is logged; the log is then folded in by a
    // later checkpoint.
    const int rc =
        sqlite3_wal_checkpoint_v2(store_->db.Handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        log::Error("prefs: cannot fold the write-ahead log into '{}': {}", store_->file.string(), store_->db.Message());
    }
}

const fs::path& Prefs::File() const { return store_->file; }

}  // namespace engine
