#pragma once
// Screenshots of one shape put side by side into one picture for a person
// to look at: `columns` to a row on a dark ground, each shrunk by `scale`
// (the mean of each scale x scale block).

#include "picture.h"

#include <stb_image_write.h>

#include <filesystem>
#include <vector>

namespace visualtest {

// Pictures of another size than the first are left out. False when nothing
// could be written.
inline bool WriteContactSheet(const std::vector<Picture>& pictures, int columns, int scale,
                              const std::filesystem::path& file) {
    if (pictures.empty() || columns < 1 || scale < 1) return false;
    constexpr int kGap = 6;
    const int w = pictures[0].width / scale, h = pictures[0].height / scale;
    const int count = static_cast<int>(pictures.size());
    const int rows = (count + columns - 1) / columns;
    const int sheetW = columns * w + (columns + 1) * kGap, sheetH = rows * h + (rows + 1) * kGap;
    std::vector<uint8_t> sheet(static_cast<size_t>(sheetW) * static_cast<size_t>(sheetH) * 3, 24);
    for (int i = 0; i < count; ++i) {
        const Picture& p = pictures[i];
        if (p.width != pictures[0].width || p.height != pictures[0].height) continue;
        const int x0 = kGap + (i % columns) * (w + kGap), y0 = kGap + (i / columns) * (h + kGap);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int r = 0, g = 0, b = 0;
                for (int dy = 0; dy < scale; ++dy) {
                    for (int dx = 0; dx < scale; ++dx) {
                        const Rgb c = p.At(x * scale + dx, y * scale + dy);
                        r += c.r, g += c.g, b += c.b;
                    }
                }
                const int n = scale * scale;
                uint8_t* px = &sheet[(static_cast<size_t>(y0 + y) * static_cast<size_t>(sheetW) + x0 + x) * 3];
                px[0] = static_cast<uint8_t>(r / n), px[1] = static_cast<uint8_t>(g / n), px[2] = static_cast<uint8_t>(b / n);
            }
        }
    }
    return stbi_write_png(file.string().c_str(), sheetW, sheetH, 3, sheet.data(), sheetW * 3) != 0;
}

}  // namespace visualtest
