/*
 * Lists the system and per-user font folders and finds a file in given folders by its exact name,
 * case included.
 */
#include "platform/text/font_files.h"

#include <cstdlib>

namespace engine {

std::vector<std::filesystem::path> SystemFontFolders() {
    std::vector<std::filesystem::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
    // Without a usable HOME, just the two system folders are listed.
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        folders.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    return folders;
}

std::optional<std::filesystem::path> FindFontFile(std::string_view fileName,
                                                  std::span<const std::filesystem::path> folders) {
    namespace fs = std::filesystem;
    for (const fs::path& folder : folders) {
        std::error_code error;
        const auto options = fs::directory_options::skip_permission_denied;
        // The error_code overloads report failures instead of throwing. A folder that doesn't
        // exist sets `error`, and the search goes on with the next one.
        for (fs::recursive_directory_iterator it(folder, options, error), end; !error && it != end;
             it.increment(error)) {
            if (it->path().filename() == fileName && it->is_regular_file(error)) return it->path();
        }
    }
    return std::nullopt;
}

}  // namespace engine
