#pragma once
// Rasterised glyphs packed into single-channel coverage pages that the renderer
// uploads as textures. Glyphs are cached by font, glyph and raster size and
// never move once placed, so a laid-out label stays valid while the atlas grows
// (it adds pages; pages keep their size).

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/text/font_chain.h"
#include "platform/text/skyline_packer.h"

namespace engine {

struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    void Include(const AtlasRect& other);
    friend bool operator==(const AtlasRect&, const AtlasRect&) = default;
};

struct AtlasPage {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;  // one coverage byte per texel, top row first
    uint64_t version = 0;               // changes whenever the pixels do
    AtlasRect dirty;                    // pixels changed since the last ClearDirty
};

struct AtlasGlyph {
    int page = -1;  // -1: nothing to draw (a blank glyph, or one too big for a page)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // The bitmap at the raster size: its top-left corner relative to the pen on
    // the baseline (y down, so `top` is negative above the baseline), and its size.
    int left = 0, top = 0, width = 0, height = 0;
};

// The box drawn for characters no font has, in ems of the font size.
struct MissingGlyphBox {
    static constexpr float kAdvance = 0.6f;
    static constexpr float kLeft = 0.05f;
    static constexpr float kWidth = 0.5f;
    static constexpr float kHeight = 0.7f;
};

class GlyphAtlas {
public:
    static constexpr int kDefaultPageSize = 1024;
    static constexpr int kMinRasterSize = 4;
    static constexpr int kMaxRasterSize = 256;

    explicit GlyphAtlas(const FontChain& fonts, int pageSize = kDefaultPageSize);

    // The size a font size is rasterised at: whole pixels up to 32, then steps
    // of 1/16 octave, so a UI scaled by any factor reuses a few dozen sizes.
    static int RasterSize(float pixelSize);

    // The glyph at a raster size, rasterised on first use; a missing glyph is
    // the hollow box. The reference stays valid until Clear.
    const AtlasGlyph& Get(FontGlyph glyph, int rasterSize);

    size_t PageCount() const { return pages_.size(); }
    const AtlasPage& Page(size_t index) const { return pages_[index]; }
    // Changes whenever any page does (never repeats, even across Clear).
    uint64_t Version() const { return version_; }
    size_t GlyphCount() const { return glyphs_.size(); }

    // The renderer calls this after uploading a page's dirty rectangle.
    void ClearDirty(size_t page) { pages_[page].dirty = {}; }
    // Drops every glyph and page, for when the fonts change.
    void Clear();

private:
    struct Slot {
        size_t page;
        PackedSpot spot;
    };

    AtlasGlyph Rasterise(FontGlyph glyph, int rasterSize);
    // Room for a bitmap plus padding, adding a page when all are full.
    std::optional<Slot> Allocate(int width, int height);
    // Fills in the glyph's page and UVs and returns where its pixels start.
    unsigned char* Place(const Slot& slot, AtlasGlyph& glyph);

    const FontChain& fonts_;
    int pageSize_;
    std::vector<AtlasPage> pages_;
    std::vector<SkylinePacker> packers_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    uint64_t version_ = 0;
};

}  // namespace engine
