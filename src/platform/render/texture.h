#pragma once
// CPU side of a texture: pixels plus a version that grows on every change.
// The renderer uploads (again) when it sees a version it has not uploaded;
// the null renderer never does. Images come from PNG resources, the font
// atlas pages or code. Rows are stored top row first.

#include "platform/render/gpu_handle.h"
#include "platform/scene/object.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PixelFormat { RGBA8, R8 };

inline int BytesPerPixel(PixelFormat f) { return f == PixelFormat::RGBA8 ? 4 : 1; }

class Texture final : public Object {
public:
    // `pixels` must hold width × height pixels; a wrong size is logged and
    // the texture starts out transparent black.
    Texture(int width, int height, PixelFormat format, std::vector<uint8_t> pixels, std::string name = {});
    ~Texture() override;

    // A PNG under assets/Resources by resource path ("Sprites/Crosshair");
    // cached; absent (logged once per path) when missing or unreadable.
    // Loaded textures are mipmapped.
    static Ref<Texture> Load(std::string_view resourcePath);
    // A PNG file, owned by the caller; null (logged) when unreadable.
    static std::unique_ptr<Texture> FromPngFile(const std::filesystem::path& file, std::string name = {});
    // A 1×1 white texture: untextured UI and meshes sample it.
    static Texture& White();

    int width() const { return width_; }
    int height() const { return height_; }
    PixelFormat format() const { return format_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    const std::string& name() const { return name_; }
    uint64_t version() const { return version_; }

    // Replaces the pixels (same or new size); a size mismatch is logged and ignored.
    void SetPixels(int width, int height, std::vector<uint8_t> pixels);
    // Copies a sub-rectangle in; `src` rows are `w` pixels wide. The part
    // outside the texture is dropped (logged).
    void UpdateRegion(int x, int y, int w, int h, const uint8_t* src);

    // How the renderer samples it.
    bool repeat = false;   // UI images tile instead of clamping (meshes always tile)
    bool filter = true;    // linear filtering
    bool mipmaps = false;  // for textures seen at a distance (meshes)

    // The backend's copy.
    mutable GpuHandle gpu;

private:
    int width_, height_;
    PixelFormat format_;
    std::vector<uint8_t> pixels_;
    std::string name_;
    uint64_t version_ = 1;
};

}  // namespace engine
