#pragma once
// A key-value text table in the line format of the language files and the
// key configuration: one `key value` or `key "Value with Capitals"` per line;
// keys are case-insensitive; the first occurrence of a key wins.

#include <map>
#include <optional>
#include <string>
#include <string_view>

class Config {
public:
    enum class ConfigPlaceType { Internal = 0, External = 1 };

    explicit Config(std::string fileName) : autoexecInternal(std::move(fileName)) {}

    // Reloads the table from the text resource; false when it cannot be read.
    bool Init();
    // Reads a whole text (what Init does with the resource's contents).
    void LoadText(std::string_view text);
    // One line of the format; lines that are not a key and a value are ignored.
    void ProceedLine(std::string_view line);
    // The value stored under `field` in any case; nullopt when there is none.
    std::optional<std::string> GetString(std::string_view field) const;

    const std::map<std::string, std::string>& lines() const { return configLines; }

    std::map<std::string, std::string> configLines;
    std::string autoexecExternal;
    std::string autoexecInternal;
    ConfigPlaceType ConfigPlace = ConfigPlaceType::Internal;
};
