#pragma once
// The fonts text is drawn with, in fallback order: each code point comes from
// the first font that has it. Resolving and kerning are cached, so repeated
// text costs hash lookups only (stb_truetype's kerning lookup is slow).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text/font.h"

namespace engine {

// A glyph of one font of the chain; `font == kNoFont` when no font has it.
struct FontGlyph {
    static constexpr uint16_t kNoFont = 0xFFFF;
    uint16_t font = kNoFont;
    uint16_t glyph = 0;

    bool Missing() const { return font == kNoFont; }
    friend bool operator==(FontGlyph, FontGlyph) = default;
};

// What the chain knows about a code point.
struct ResolvedGlyph {
    FontGlyph glyph;
    int advance = 0;  // font units of its font; 0 when missing
};

class FontChain {
public:
    // Replaces the chain. With no paths, the default fonts are looked up in the
    // system font folders. Otherwise each path is either a font file (face 0)
    // or a folder to look for the default fonts in, e.g. a game's own font
    // folder on a device without system fonts. Each font that can't be found
    // or read logs one error; text still lays out, with boxes for its glyphs.
    void Load(const std::vector<std::string>& paths = {});
    void Add(std::unique_ptr<Font> font);
    void Clear();

    size_t Size() const { return fonts_.size(); }
    const Font& At(size_t index) const { return *fonts_[index]; }
    // The font whose vertical metrics set the line height; null when empty.
    const Font* Primary() const { return fonts_.empty() ? nullptr : fonts_.front().get(); }

    const ResolvedGlyph& Resolve(char32_t codePoint);
    // In font units of their font; 0 across fonts or next to a missing glyph.
    int Kerning(FontGlyph left, FontGlyph right);

private:
    void LoadDefaultsFrom(std::span<const std::filesystem::path> folders, const std::string& where);

    std::vector<std::unique_ptr<Font>> fonts_;
    std::unordered_map<char32_t, ResolvedGlyph> resolved_;
    std::unordered_map<uint64_t, int> kerning_;
};

}  // namespace engine
