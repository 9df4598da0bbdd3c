#pragma once
// One face of a TrueType/OpenType file. The whole file stays in memory because
// stb_truetype reads tables from it lazily.

#include <stb_truetype.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct GlyphBitmapBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels from the pen on the baseline, y down
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
};

class Font {
public:
    // Null, with a logged error, when the file is missing, truncated or not a font.
    // `face` picks a face inside a collection (.ttc).
    static std::unique_ptr<Font> Load(const std::string& path, int face = 0);
    static std::unique_ptr<Font> FromBytes(std::vector<unsigned char> bytes, int face, std::string name);

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Where it came from (the file path), for logs and tests.
    const std::string& Name() const { return name_; }

    // 0 when the face has no glyph for the code point.
    int FindGlyph(char32_t codePoint) const;

    // Font units to pixels for a font size in pixels per em.
    float Scale(float pixelSize) const;

    // In font units; descent is negative.
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int LineGap() const { return lineGap_; }
    int Advance(int glyph) const;
    int Kerning(int left, int right) const;

    GlyphBitmapBox BitmapBox(int glyph, float scale) const;
    // Writes the coverage of `glyph` into a box-sized area of a larger bitmap.
    void Render(int glyph, float scale, unsigned char* out, int width, int height, int stride) const;

private:
    Font() = default;

    std::vector<unsigned char> bytes_;
    stbtt_fontinfo info_{};
    std::string name_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    bool kerning_ = false;
};

}  // namespace engine
