#pragma once
// A screenshot read back for a test: its pixels by place, and where two
// pictures of the same frame differ. Tests judge what they are about by the
// region it draws in, not by the picture as a whole.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <vector>

namespace visualtest {

struct Rgb {
    int r, g, b;
    int Luma() const { return (r * 3 + g * 6 + b) / 10; }
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Pixels from the top-left corner; x0, y0 inside, x1, y1 just past the edge.
struct Region {
    int x0, y0, x1, y1;
    int Area() const { return (x1 - x0) * (y1 - y0); }
};

inline std::ostream& operator<<(std::ostream& os, const Region& r) {
    return os << "[" << r.x0 << ", " << r.y0 << " .. " << r.x1 << ", " << r.y1 << ")";
}

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;

    // Empty (a failed expectation says why) when the file does not load.
    static Picture Load(const std::filesystem::path& file) {
        Picture p;
        int channels = 0;
        stbi_uc* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 3);
        EXPECT_NE(data, nullptr) << "cannot read " << file;
        if (!data) return {};
        p.rgb.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
        stbi_image_free(data);
        return p;
    }

    bool empty() const { return rgb.empty(); }
    Region All() const { return {0, 0, width, height}; }
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }

    // Pixels brighter than `luma`, counting every `step`-th one each way.
    int Brighter(int luma, int step = 1) const {
        int n = 0;
        for (int y = 0; y < height; y += step) {
            for (int x = 0; x < width; x += step) n += At(x, y).Luma() > luma;
        }
        return n;
    }

    // Pixels of `region` where a channel differs from `other` by more than `tolerance`.
    int Differing(const Picture& other, Region region, int tolerance = 24) const {
        if (other.width != width || other.height != height) return region.Area();
        int n = 0;
        for (int y = region.y0; y < region.y1; ++y) {
            for (int x = region.x0; x < region.x1; ++x) {
                const Rgb a = At(x, y), b = other.At(x, y);
                n += std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance ||
                     std::abs(a.b - b.b) > tolerance;
            }
        }
        return n;
    }
};

}  // namespace visualtest
