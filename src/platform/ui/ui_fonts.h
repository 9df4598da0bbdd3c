#pragma once
// The fonts UI labels are laid out with, and the atlas pages mirrored into
// textures the renderer can draw. Fonts load on the first label, so a UI
// without text costs nothing.

#include "platform/render/texture.h"
#include "platform/text/text_system.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class UiFonts {
public:
    // `fontPaths` as for TextSystem: empty means the system's default fonts.
    explicit UiFonts(std::vector<std::string> fontPaths = {}) : paths_(std::move(fontPaths)) {}

    TextSystem& text();
    // Other fonts: every label lays out again.
    void SetFontPaths(std::vector<std::string> paths);
    // Changes whenever laid-out text must be laid out again.
    uint64_t generation() const { return generation_; }

    // The texture of an atlas page, made on first use; null for no such page.
    const Texture* PageTexture(int page);
    // Copies what the atlas rasterised since the last call into the textures.
    void SyncTextures();

private:
    struct Mirror {
        std::unique_ptr<Texture> texture;
        uint64_t version = 0;
    };

    std::vector<std::string> paths_;
    std::unique_ptr<TextSystem> text_;
    uint64_t generation_ = 1;
    std::vector<Mirror> pages_;
    std::vector<uint8_t> scratch_;
};

}  // namespace engine
