#pragma once
// A whole file read in one block. Nothing for a file that cannot be opened
// or read, or a folder; the caller says what it was reading.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace engine
