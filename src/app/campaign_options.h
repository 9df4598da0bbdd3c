#pragma once
// The command line's way into the campaign: listing its levels, naming one
// to start in (by index or by name) and naming a save slot to load.

#include <filesystem>
#include <optional>
#include <string>

// Prints "index name scene" for each level of the main scene's campaign;
// the process exit code.
int ListLevels(const std::filesystem::path& assets);

// The index of the level named by `text` (an index, or a name in any case);
// nothing, with the campaign listed on the error channel, when there is none.
std::optional<int> ResolveLevel(const std::filesystem::path& assets, const std::string& text);

// The index of the campaign level whose own scene is `scene` (any case);
// nothing when no level has it.
std::optional<int> LevelOfScene(const std::filesystem::path& assets, const std::string& scene);

// "1" ... "10" give the slot index 0 ... 9, "last" the last save (nullopt inside).
struct SlotChoice {
    std::optional<int> slot;
};
std::optional<SlotChoice> ParseSlot(const std::string& text);
