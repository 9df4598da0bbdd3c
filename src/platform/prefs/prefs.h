#pragma once
// The persistent key-value store: every setting and every save document.
//
// Values live in `prefs.sqlite3` in the data folder, one typed row per key,
// so they can be inspected with the sqlite3 command. Each write is committed
// to disk before the call returns, so a crash or a kill at any moment loses
// nothing that was set. A damaged file never stops the game: it is moved
// aside and a fresh store starts. A folder or file that cannot be written,
// or a store from a newer version of the game, is left as it is and gives a
// store that lasts for the session only.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class PrefType { Int, Float, String };

// "int", "float" or "string", as stored in the file.
std::string_view PrefTypeName(PrefType type);

class Prefs {
public:
    static constexpr std::string_view kFileName = "prefs.sqlite3";

    // Opens (or creates) the store in `dataDir`, creating the folder.
    explicit Prefs(const std::filesystem::path& dataDir);
    // A store that is never written to disk.
    static Prefs InMemory();

    Prefs(Prefs&&) noexcept;
    Prefs& operator=(Prefs&&) noexcept;
    ~Prefs();

    // The process-wide store. Open() replaces it; call it at startup, before
    // anything else holds on to Get(). Get() before Open() logs an error and
    // keeps values in memory.
    static Prefs& Open(const std::filesystem::path& dataDir);
    static Prefs& Get();

    // $XDG_DATA_HOME/shooter, else ~/.local/share/shooter.
    static std::filesystem::path DefaultDataDir();

    // A key that is missing reads as `fallback`; so does one that holds
    // another type, which also logs an error.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;

    // A write replaces the key's value and type.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Writes made while a Batch lives are one transaction: all of them reach
    // the disk together, with one wait for it, or none does. Batches nest.
    class Batch {
    public:
        explicit Batch(Prefs& prefs);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Prefs& prefs_;
        bool began_ = false;
    };

    bool HasKey(std::string_view key) const;
    std::optional<PrefType> TypeOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Called when the game goes to the background. Writes are durable
    // already; this folds the write-ahead log into the database file so the
    // file alone holds everything and the log does not grow.
    void Flush();

    // The database file, or empty for a store kept in memory.
    const std::filesystem::path& File() const;

private:
    struct Store;
    explicit Prefs(std::unique_ptr<Store> store);
    std::unique_ptr<Store> store_;
};

}  // namespace engine
