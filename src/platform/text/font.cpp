/*
 * Reads a font file into memory and answers glyph lookups, metrics and rasterising from it through
 * stb_truetype. Load hands the file's bytes to FromBytes, which checks the table directory,
 * initialises stb_truetype and reads the vertical metrics. The stb_truetype state points into the
 * bytes the Font owns, so they must stay unchanged for the Font's lifetime.
 */
#include "platform/text/font.h"

#include <filesystem>
#include <fstream>

#include "platform/log/log.h"

namespace engine {
namespace {

// Big-endian, as font files store numbers. There is no bounds check here, so callers first make
// sure that all four bytes exist.
uint32_t ReadU32(const std::vector<unsigned char>& b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

uint16_t ReadU16(const std::vector<unsigned char>& b, size_t at) {
    return static_cast<uint16_t>(b[at] << 8 | b[at + 1]);
}

// stb_truetype trusts the file completely and reads past the end of a truncated
// one, so check that the headers and every table it may touch lie inside the data.
bool FitsInData(const std::vector<unsigned char>& bytes, int face) {
    const size_t size = bytes.size();
    if (size < 12) return false;
    size_t directory = 0;
    if (ReadU32(bytes, 0) == 0x74746366) {  // 'ttcf'
        const uint32_t faces = ReadU32(bytes, 8);
        // Face offsets start at byte 12 and take 4 bytes each, so two faces need 20 bytes. This
        // must pass before the chosen offset is read.
        if (face < 0 || static_cast<uint32_t>(face) >= faces || 12 + 4 * size_t{faces} > size) return false;
        directory = ReadU32(bytes, 12 + 4 * static_cast<size_t>(face));
    } else if (face != 0) {
        // A file that isn't a collection holds one face, so only index 0 is accepted.
        return false;
    }
    if (directory + 12 > size) return false;
    const size_t tables = ReadU16(bytes, directory + 4);
    // A 12-byte header is followed by 16 bytes per table: 10 tables need 172 bytes from the
    // directory's start.
    if (directory + 12 + 16 * tables > size) return false;
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = directory + 12 + 16 * i;
        // The 64-bit type keeps the sum from wrapping: 0xFFFFFFF0 + 0x20 would be 0x10 in 32 bits
        // and pass the check.
        const uint64_t offset = ReadU32(bytes, record + 8), length = ReadU32(bytes, record + 12);
        if (offset + length > size) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Font> Font::Load(const std::string& path, int face) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);  // fails for a folder too
    std::ifstream file(path, std::ios::binary);
    if (error || !file) {
        log::Error("text: cannot open font file '{}'", path);
        return nullptr;
    }
    // In one read: the CJK font is 5 MB, and a byte at a time took milliseconds of start-up.
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        log::Error("text: cannot read font file '{}'", path);
        return nullptr;
    }
    return FromBytes(std::move(bytes), face, path);
}

std::unique_ptr<Font> Font::FromBytes(std::vector<unsigned char> bytes, int face, std::string name) {
    std::unique_ptr<Font> font(new Font());
    font->bytes_ = std::move(bytes);
    font->name_ = std::move(name);
    // Taken from the member after the move, because stb_truetype keeps this pointer.
    const unsigned char* data = font->bytes_.data();
    // The check runs first, so stb_truetype never parses bytes that failed it; -1 sends both kinds
    // of failure to the same error.
    const int offset = FitsInData(font->bytes_, face) ? stbtt_GetFontOffsetForIndex(data, face) : -1;
    if (offset < 0 || !stbtt_InitFont(&font->info_, data, offset)) {
        log::Error("text: '{}' is not a usable font (face {})", font->name_, face);
        return nullptr;
    }
    stbtt_GetFontVMetrics(&font->info_, &font->ascent_, &font->descent_, &font->lineGap_);
    font->kerning_ = font->info_.kern != 0 || font->info_.gpos != 0;
    return font;
}

int Font::FindGlyph(char32_t codePoint) const {
    return stbtt_FindGlyphIndex(&info_, static_cast<int>(codePoint));
}

// With 2048 units per em, 16 px gives 16 / 2048, so an advance of 1024 units becomes 8 px.
float Font::Scale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info_, pixelSize); }

int Font::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_, glyph, &advance, &bearing);
    return advance;
}

int Font::Kerning(int left, int right) const {
    // The flag, set at load, skips the lookup for fonts with neither a kern nor a GPOS table.
    return kerning_ ? stbtt_GetGlyphKernAdvance(&info_, left, right) : 0;
}

GlyphBitmapBox Font::BitmapBox(int glyph, float scale) const {
    GlyphBitmapBox box;
    stbtt_GetGlyphBitmapBox(&info_, glyph, scale, scale, &box.x0, &box.y0, &box.x1, &box.y1);
    return box;
}

void Font::Render(int glyph, float scale, unsigned char* out, int width, int height, int stride) const {
    stbtt_MakeGlyphBitmap(&info_, out, width, height, stride, scale, scale, glyph);
}

}  // namespace engine
