/*
 * Asks for the file's size, then reads that many bytes in binary mode.
 */
#include "platform/base/read_file.h"

#include <fstream>

namespace engine {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);  // fails for a folder too
    std::ifstream file(path, std::ios::binary);
    if (error || !file) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    // Fails on a short read, while an empty file yields an empty string.
    if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
    return bytes;
}

}  // namespace engine
