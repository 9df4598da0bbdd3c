/*
 * Rasterises glyphs on first request and packs them into square pages of one fixed size. On a
 * cache miss in Get, Rasterise measures the bitmap, Allocate finds room for it, and Place sets its
 * UVs and returns where the pixels go. pages_ and packers_ run in parallel: the same index means
 * the same page in both. One counter numbers the changes of all pages.
 */
#include "platform/text/glyph_atlas.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"

namespace engine {
namespace {

// Empty texels around each bitmap keep bilinear sampling from bleeding in neighbours.
constexpr int kPadding = 1;

// Get clamps the size to at most 256, so it fits the low 16 bits: font 1, glyph 5 at 32 px gives
// 0x100050020.
uint64_t CacheKey(FontGlyph glyph, int rasterSize) {
    return uint64_t{glyph.font} << 32 | uint64_t{glyph.glyph} << 16 | static_cast<uint16_t>(rasterSize);
}

void DrawHollowBox(unsigned char* pixels, int width, int height, int stride, int stroke) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool edge = x < stroke || y < stroke || x >= width - stroke || y >= height - stroke;
            pixels[y * stride + x] = edge ? 255 : 0;
        }
    }
}

}  // namespace

void AtlasRect::Include(const AtlasRect& other) {
    // An empty rectangle at 0,0 would otherwise stretch the union to the page corner.
    if (other.Empty()) return;
    if (Empty()) {
        *this = other;
        return;
    }
    // Both far edges are computed before x and y change, since they depend on the old values.
    // {2,2,4,4} including {8,1,2,3} gives right 10 and bottom 6, hence {2,1,8,5}.
    const int right = std::max(x + width, other.x + other.width);
    const int bottom = std::max(y + height, other.y + other.height);
    x = std::min(x, other.x), y = std::min(y, other.y);
    width = right - x, height = bottom - y;
}

GlyphAtlas::GlyphAtlas(const FontChain& fonts, int pageSize) : fonts_(fonts), pageSize_(std::max(pageSize, 16)) {}

int GlyphAtlas::RasterSize(float pixelSize) {
    if (!(pixelSize > kMinRasterSize)) return kMinRasterSize;  // also catches NaN
    const float size = std::min(pixelSize, float{kMaxRasterSize});
    int step = 1;
    // The step doubles at 32, 64, 128 and 256. 101 px gets step 4, and 101 / 4 rounds to 25, so it
    // is rasterised at 100.
    for (float octave = 32; size >= octave; octave *= 2) step *= 2;
    const int quantised = static_cast<int>(std::lround(size / static_cast<float>(step))) * step;
    return std::clamp(quantised, kMinRasterSize, kMaxRasterSize);
}

const AtlasGlyph& GlyphAtlas::Get(FontGlyph glyph, int rasterSize) {
    // Clamped before the key is made, so out-of-range sizes share the entry of the nearest limit.
    rasterSize = std::clamp(rasterSize, kMinRasterSize, kMaxRasterSize);
    const auto [it, inserted] = glyphs_.try_emplace(CacheKey(glyph, rasterSize));
    // Empty results are cached as well, so a glyph too big for a page logs its error once until
    // Clear.
    if (inserted) it->second = Rasterise(glyph, rasterSize);
    return it->second;
}

void GlyphAtlas::Clear() {
    pages_.clear();
    packers_.clear();
    glyphs_.clear();
    // Counted up rather than reset, so a reader comparing versions notices the change.
    ++version_;
}

AtlasGlyph GlyphAtlas::Rasterise(FontGlyph glyph, int rasterSize) {
    const float size = static_cast<float>(rasterSize);
    const Font* font = glyph.font < fonts_.Size() ? &fonts_.At(glyph.font) : nullptr;
    const float scale = font ? font->Scale(size) : 0.0f;
    AtlasGlyph result;
    if (font) {
        const GlyphBitmapBox box = font->BitmapBox(glyph.glyph, scale);
        result.left = box.x0, result.top = box.y0;
        result.width = box.Width(), result.height = box.Height();
    } else {
        // At 32 px the box is 16 wide and 22 high, 2 px right of the pen. The minimum of 3 leaves
        // a hollow texel inside a 1 px stroke.
        result.width = std::max(3, static_cast<int>(std::lround(size * MissingGlyphBox::kWidth)));
        result.height = std::max(3, static_cast<int>(std::lround(size * MissingGlyphBox::kHeight)));
        result.left = static_cast<int>(std::lround(size * MissingGlyphBox::kLeft));
        result.top = -result.height;
    }
    if (result.width <= 0 || result.height <= 0) return {};  // blank, e.g. a space

    const std::optional<Slot> slot = Allocate(result.width, result.height);
    if (!slot) {
        log::Error("text: glyph {} of font {} at {} px is too big for a {} px atlas page; not drawn", glyph.glyph,
                   glyph.font, rasterSize, pageSize_);
        return {};
    }
    unsigned char* pixels = Place(*slot, result);
    if (font) {
        font->Render(glyph.glyph, scale, pixels, result.width, result.height, pageSize_);
    } else {
        DrawHollowBox(pixels, result.width, result.height, pageSize_, std::max(1, rasterSize / 16));
    }
    return result;
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::Allocate(int width, int height) {
    const int paddedWidth = width + 2 * kPadding, paddedHeight = height + 2 * kPadding;
    // Earlier pages are tried first, so small glyphs can still fill their gaps.
    for (size_t page = 0; page < packers_.size(); ++page) {
        if (const auto spot = packers_[page].Insert(paddedWidth, paddedHeight)) return Slot{page, *spot};
    }
    // Checked before a page is added, so an oversized bitmap doesn't leave an empty page behind.
    if (paddedWidth > pageSize_ || paddedHeight > pageSize_) return std::nullopt;

    AtlasPage& page = pages_.emplace_back();
    page.width = page.height = pageSize_;
    // Zeroed because padding is never written later and has to read as no coverage.
    page.pixels.assign(static_cast<size_t>(pageSize_) * static_cast<size_t>(pageSize_), 0);
    page.version = ++version_;
    page.dirty = {0, 0, pageSize_, pageSize_};
    packers_.emplace_back(pageSize_, pageSize_);
    log::Info("text: glyph atlas page {} added ({}x{})", pages_.size() - 1, pageSize_, pageSize_);
    return Slot{pages_.size() - 1, *packers_.back().Insert(paddedWidth, paddedHeight)};
}

unsigned char* GlyphAtlas::Place(const Slot& slot, AtlasGlyph& glyph) {
    AtlasPage& page = pages_[slot.page];
    // The spot includes the padding, so the bitmap starts one texel in. On a 1024 px page, spot 0
    // and width 10 give u0 = 1/1024 and u1 = 11/1024.
    const int x = slot.spot.x + kPadding, y = slot.spot.y + kPadding;
    const float texel = 1.0f / static_cast<float>(pageSize_);
    glyph.page = static_cast<int>(slot.page);
    glyph.u0 = static_cast<float>(x) * texel, glyph.u1 = static_cast<float>(x + glyph.width) * texel;
    glyph.v0 = static_cast<float>(y) * texel, glyph.v1 = static_cast<float>(y + glyph.height) * texel;
    // The area is marked as changed before its pixels exist; the caller writes them right after
    // this returns.
    page.dirty.Include({x, y, glyph.width, glyph.height});
    page.version = ++version_;
    return &page.pixels[static_cast<size_t>(y) * static_cast<size_t>(pageSize_) + static_cast<size_t>(x)];
}

}  // namespace engine
