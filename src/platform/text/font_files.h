#pragma once
// Where font files are found: the system font folders, searched by file name.

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

struct FontFile {
    std::string_view fileName;
    int face = 0;  // face inside a collection
};

// The game's fonts in fallback order: DejaVu Sans covers Latin and Cyrillic,
// WenQuanYi Micro Hei covers Japanese and Chinese.
inline constexpr FontFile kDefaultFonts[] = {
    {"DejaVuSans.ttf", 0},
    {"wqy-microhei.ttc", 0},
};

// /usr/share/fonts, /usr/local/share/fonts, ~/.local/share/fonts, ~/.fonts.
std::vector<std::filesystem::path> SystemFontFolders();

// The first file called `fileName` under any of `folders` (searched in order,
// recursively). Unreadable folders are skipped.
std::optional<std::filesystem::path> FindFontFile(std::string_view fileName,
                                                  std::span<const std::filesystem::path> folders);

}  // namespace engine
