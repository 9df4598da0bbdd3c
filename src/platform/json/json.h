#pragma once
// JSON as the game stores it: members keep the order they were written in,
// and text is read without ever throwing at the caller.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

// Deeper documents are rejected: nlohmann parses iteratively, but copying,
// comparing and dumping recurse once per level.
inline constexpr std::size_t kMaxJsonDepth = 256;

// Parses `text`; on malformed input logs an error naming `sourceName`, the
// line and the column, and returns nothing.
std::optional<Json> ParseJson(std::string_view text, std::string_view sourceName);

// Reads and parses a file; errors name the path.
std::optional<Json> ReadJsonFile(const std::filesystem::path& path);

// Compact text, as saves and content files are written. Strings that are not
// valid UTF-8 are written with replacement characters instead of throwing.
std::string DumpJson(const Json& value);

}  // namespace engine
