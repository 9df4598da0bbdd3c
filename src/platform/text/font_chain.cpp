/*
 * Keeps the fallback list of fonts and answers questions about characters and glyph pairs from it.
 * Load fills the list through Add; Resolve turns a code point into a font index and glyph, and
 * Kerning takes two such glyphs. Both cache their answers.
 */
#include "platform/text/font_chain.h"

#include <filesystem>

#include "platform/log/log.h"
#include "platform/text/font_files.h"

namespace engine {

void FontChain::Load(const std::vector<std::string>& paths) {
    Clear();
    if (paths.empty()) {
        LoadDefaultsFrom(SystemFontFolders(), "the system font folders");
        return;
    }
    for (const std::string& path : paths) {
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            const std::filesystem::path folder[] = {path};
            LoadDefaultsFrom(folder, "'" + path + "'");
        } else if (auto font = Font::Load(path)) {
            Add(std::move(font));
        }
    }
}

void FontChain::LoadDefaultsFrom(std::span<const std::filesystem::path> folders, const std::string& where) {
    for (const FontFile& file : kDefaultFonts) {
        if (const auto path = FindFontFile(file.fileName, folders)) {
            if (auto font = Font::Load(path->string(), file.face)) Add(std::move(font));
        } else {
            log::Error("text: font '{}' not found in {}; its characters will show as boxes", file.fileName,
                       where);
        }
    }
}

void FontChain::Add(std::unique_ptr<Font> font) {
    // kNoFont marks a missing glyph, so no real font may get that index.
    if (fonts_.size() >= FontGlyph::kNoFont) {
        log::Error("text: too many fonts in the chain; '{}' ignored", font->Name());
        return;
    }
    fonts_.push_back(std::move(font));
    // A cached miss may now be found in the new font, so old answers are dropped.
    resolved_.clear();
    kerning_.clear();
}

void FontChain::Clear() {
    fonts_.clear();
    resolved_.clear();
    kerning_.clear();
}

const ResolvedGlyph& FontChain::Resolve(char32_t codePoint) {
    // A miss is cached too: the new entry keeps kNoFont and advance 0.
    const auto [it, inserted] = resolved_.try_emplace(codePoint);
    if (inserted) {
        for (size_t i = 0; i < fonts_.size(); ++i) {
            if (const int glyph = fonts_[i]->FindGlyph(codePoint)) {
                it->second = {{static_cast<uint16_t>(i), static_cast<uint16_t>(glyph)}, fonts_[i]->Advance(glyph)};
                break;
            }
        }
    }
    return it->second;
}

int FontChain::Kerning(FontGlyph left, FontGlyph right) {
    // Testing `left` is enough: a missing `right` beside a present `left` differs in font.
    if (left.Missing() || left.font != right.font) return 0;
    // One font index serves both glyphs: font 1 with glyphs 2 and 3 gives 0x100020003.
    const uint64_t key = uint64_t{left.font} << 32 | uint64_t{left.glyph} << 16 | right.glyph;
    const auto [it, inserted] = kerning_.try_emplace(key);
    if (inserted) it->second = fonts_[left.font]->Kerning(left.glyph, right.glyph);
    return it->second;
}

}  // namespace engine
