#pragma once
// CPU side of a texture: pixels plus a version that grows on every change.
// The renderer uploads (again) when it sees a version it has not uploaded;
// the null renderer never does. Images come from PNG resources, the font
// atlas pages or code.

#include "platform/scene/object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PixelFormat { RGBA8, R8 };

class Texture final : public Object {
public:
    Texture(int width, int height, PixelFormat format, std::vector<uint8_t> pixels, std::string name = {});

    // A PNG under assets/Resources by resource path ("Sprites/Crosshair");
    // cached; absent (logged) when missing or unreadable.
    static Ref<Texture> Load(std::string_view resourcePath);
    // A 1×1 white texture: untextured UI and meshes sample it.
    static Texture& White();

    int width() const { return width_; }
    int height() const { return height_; }
    PixelFormat format() const { return format_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    const std::string& name() const { return name_; }
    uint64_t version() const { return version_; }

    // Replaces the pixels (same or new size).
    void SetPixels(int width, int height, std::vector<uint8_t> pixels);
    // Copies a sub-rectangle in; `src` rows are `w` pixels wide.
    void UpdateRegion(int x, int y, int w, int h, const uint8_t* src);

    // The backend's handle, kept by the renderer.
    uint32_t gpuId = 0;
    uint64_t gpuVersion = 0;
    bool repeat = false;   // wrap mode; clamp by default
    bool filter = true;    // linear filtering

private:
    int width_, height_;
    PixelFormat format_;
    std::vector<uint8_t> pixels_;
    std::string name_;
    uint64_t version_ = 1;
};

}  // namespace engine
