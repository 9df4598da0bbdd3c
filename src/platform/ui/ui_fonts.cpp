/*
 * Creates the text system on first use and mirrors its atlas pages into textures. PageTexture
 * makes a texture when a label first needs the page; SyncTextures later uploads what was
 * rasterised since, comparing page versions to skip untouched pages.
 */
#include "platform/ui/ui_fonts.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

TextSystem& UiFonts::text() {
    if (!text_) text_ = std::make_unique<TextSystem>(paths_);
    return *text_;
}

void UiFonts::SetFontPaths(std::vector<std::string> paths) {
    paths_ = std::move(paths);
    // Before the text system exists the stored paths are enough, as text() creates it from them.
    if (text_) text_->SetFontPaths(paths_);
    ++generation_;
}

const Texture* UiFonts::PageTexture(int page) {
    GlyphAtlas& atlas = text().Atlas();
    if (page < 0 || static_cast<size_t>(page) >= atlas.PageCount()) return nullptr;
    const size_t i = static_cast<size_t>(page);
    // Growing the vector moves the mirrors but not the textures they own, so pointers already
    // handed out stay valid.
    if (pages_.size() <= i) pages_.resize(i + 1);
    Mirror& m = pages_[i];
    if (!m.texture) {
        const AtlasPage& p = atlas.Page(i);
        m.texture = std::make_unique<Texture>(p.width, p.height, PixelFormat::R8, p.pixels, fmt::format("Font atlas {}", i));
        m.version = p.version;
        // The whole page was just uploaded, so nothing in it is left to sync.
        atlas.ClearDirty(i);
    }
    return m.texture.get();
}

void UiFonts::SyncTextures() {
    if (!text_) return;
    GlyphAtlas& atlas = text_->Atlas();
    for (size_t i = 0; i < pages_.size() && i < atlas.PageCount(); ++i) {
        Mirror& m = pages_[i];
        const AtlasPage& p = atlas.Page(i);
        if (!m.texture || m.version == p.version) continue;
        const AtlasRect d = p.dirty;
        // A region update needs a known region and a texture of the page's size; otherwise the
        // full page goes up.
        if (d.Empty() || m.texture->width() != p.width || m.texture->height() != p.height) {
            m.texture->SetPixels(p.width, p.height, p.pixels);
        } else {
            // Only the rows and columns that changed go up again.
            scratch_.resize(static_cast<size_t>(d.width) * static_cast<size_t>(d.height));
            for (int row = 0; row < d.height; ++row) {
                // Rows are packed tightly into scratch_: in a page 512 wide, a region at x 8, y 2
                // starts at byte 2 * 512 + 8 = 1032.
                const uint8_t* src = p.pixels.data() + static_cast<size_t>(d.y + row) * static_cast<size_t>(p.width) +
                                     static_cast<size_t>(d.x);
                std::copy(src, src + d.width, scratch_.begin() + static_cast<ptrdiff_t>(row) * d.width);
            }
            m.texture->UpdateRegion(d.x, d.y, d.width, d.height, scratch_.data());
        }
        m.version = p.version;
        atlas.ClearDirty(i);
    }
}

}  // namespace engine
