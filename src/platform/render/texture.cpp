/*
 * Holds pixel data on the CPU and loads it from PNG files through a cache. The constructor,
 * SetPixels and UpdateRegion keep the buffer exactly as large as width, height and format demand,
 * and the latter two raise version_ on each accepted change. Load finds the file, decodes it with
 * FromPngFile and keeps ownership in the cache.
 */
#include "platform/render/texture.h"

#include "platform/base/ascii_case.h"
#include "platform/log/log.h"
#include "platform/scene/resources.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace engine {
namespace {

// Negative sides count as 0, and the casts come before the multiplication so that it runs in
// size_t, not int. 2x3 in RGBA8 gives 24.
size_t ByteSize(int w, int h, PixelFormat f) {
    return static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) *
           static_cast<size_t>(BytesPerPixel(f));
}

// Spellings of one path share an entry: "UI\Icon" and "ui/icon" both give "ui/icon".
std::string CacheKey(std::string_view path) {
    std::string k = ToLower(path);
    std::replace(k.begin(), k.end(), '\\', '/');
    return k;
}

}  // namespace

Texture::Texture(int width, int height, PixelFormat format, std::vector<uint8_t> pixels, std::string name)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), format_(format), pixels_(std::move(pixels)),
      name_(std::move(name)) {
    // A mismatch still yields a usable texture: 0x4 becomes 1x4, filled with zero bytes.
    if (width < 1 || height < 1 || pixels_.size() != ByteSize(width_, height_, format_)) {
        log::Error("Texture '{}': {} bytes do not make {}x{} pixels", name_, pixels_.size(), width, height);
        pixels_.assign(ByteSize(width_, height_, format_), 0);
    }
}

Texture::~Texture() { gpu::QueueRelease(GpuKind::Texture, gpu); }

void Texture::SetPixels(int width, int height, std::vector<uint8_t> pixels) {
    if (width < 1 || height < 1 || pixels.size() != ByteSize(width, height, format_)) {
        log::Error("Texture '{}': {} bytes do not make {}x{} pixels; kept the old ones", name_, pixels.size(), width,
                   height);
        return;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    ++version_;
}

void Texture::UpdateRegion(int x, int y, int w, int h, const uint8_t* src) {
    if (!src || w <= 0 || h <= 0) return;
    // Clips the region to the texture. With w = 4 at x = -1 in a texture 16 wide, x0 is 0 and x1
    // is 3, so three pixels per row are copied.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    if (x0 != x || y0 != y || x1 != x + w || y1 != y + h) {
        log::Error("Texture '{}': region {}x{} at ({}, {}) does not fit {}x{}; clipped", name_, w, h, x, y, width_,
                   height_);
    }
    if (x1 <= x0 || y1 <= y0) return;
    const size_t bpp = static_cast<size_t>(BytesPerPixel(format_));
    const size_t rowBytes = static_cast<size_t>(x1 - x0) * bpp;
    for (int row = y0; row < y1; ++row) {
        // The source keeps its unclipped layout: rows are `w` pixels apart, and x0 - x skips the
        // pixels cut off at the left.
        const uint8_t* from = src + (static_cast<size_t>(row - y) * static_cast<size_t>(w) + (x0 - x)) * bpp;
        uint8_t* to = pixels_.data() + (static_cast<size_t>(row) * static_cast<size_t>(width_) + x0) * bpp;
        std::memcpy(to, from, rowBytes);
    }
    ++version_;
}

std::unique_ptr<Texture> Texture::FromPngFile(const std::filesystem::path& file, std::string name) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        log::Error("Texture: cannot read '{}': {}", file.string(), stbi_failure_reason());
        return nullptr;
    }
    // The 4 passed to stbi_load forces four channels, so the RGBA8 size holds whatever count the
    // file itself has.
    std::vector<uint8_t> pixels(data, data + ByteSize(w, h, PixelFormat::RGBA8));
    stbi_image_free(data);
    return std::make_unique<Texture>(w, h, PixelFormat::RGBA8, std::move(pixels),
                                     name.empty() ? file.stem().string() : std::move(name));
}

Ref<Texture> Texture::Load(std::string_view resourcePath) {
    // Failures are cached too, so a missing sprite is reported once.
    static std::unordered_map<std::string, std::unique_ptr<Texture>> cache;
    std::string key = CacheKey(resourcePath);
    // A cached failure is a null entry and returns null here without another look at the disk.
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    std::unique_ptr<Texture> tex;
    if (auto file = Resources::FindFile(resourcePath, ".png")) {
        tex = FromPngFile(*file, std::string(resourcePath));
    } else {
        log::Error("Texture: no PNG at resource path '{}'", std::string(resourcePath));
    }
    if (tex) tex->mipmaps = true;
    // Read before the move empties `tex`. The texture lives on the heap, so the pointer stays
    // valid when the map grows.
    Texture* raw = tex.get();
    cache[key] = std::move(tex);
    return raw;
}

Texture& Texture::White() {
    static Texture white(1, 1, PixelFormat::RGBA8, {255, 255, 255, 255}, "White");
    return white;
}

}  // namespace engine
