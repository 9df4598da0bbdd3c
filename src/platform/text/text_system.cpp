/*
 * Turns UTF-8 text into positioned quads in stages. Typeset runs Shape, which sets the glyphs
 * along one continuous pen line, and then BreakLines, which cuts that line into index ranges.
 * Layout goes on to choose the lines that fit, align them and fetch glyph images from the atlas,
 * while Measure stops after Typeset and needs no images. The stages hand over their results in
 * glyphs_ and lines_, which the next call overwrites.
 */
#include "platform/text/text_system.h"

#include <algorithm>
#include <cmath>

#include "platform/text/line_break.h"
#include "platform/text/utf8.h"

namespace engine {
namespace {

// Slack for float error, so text measured at some width still fits that width.
constexpr float kFitSlack = 0.01f;

// Vertical metrics used when no font loaded at all, in ems.
constexpr float kFallbackAscent = 0.8f, kFallbackDescent = 0.2f;

// Characters that neither draw nor take space.
bool IsInvisible(char32_t c) {
    return (c < 0x20 && c != U'\t') || c == 0x7F || (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF;
}

// How much of the free space goes before the text.
float Share(HorizontalAlign align) {
    return align == HorizontalAlign::Left ? 0.0f : align == HorizontalAlign::Center ? 0.5f : 1.0f;
}

float Share(VerticalAlign align) {
    return align == VerticalAlign::Top ? 0.0f : align == VerticalAlign::Middle ? 0.5f : 1.0f;
}

}  // namespace

// The last line adds its height but no spacing after it: three lines with advance 20 and height 16
// take 2 * 20 + 16 = 56.
float TextSystem::VerticalMetrics::HeightOf(size_t lines) const {
    return lines == 0 ? 0.0f : static_cast<float>(lines - 1) * advance + height;
}

// The atlas takes a reference to fonts_, so fonts_ must stay declared before atlas_ in the class
// to be constructed first.
TextSystem::TextSystem(const std::vector<std::string>& fontPaths, int atlasPageSize) : atlas_(fonts_, atlasPageSize) {
    fonts_.Load(fontPaths);
}

void TextSystem::SetFontPaths(const std::vector<std::string>& paths) {
    // The atlas looks images up by font glyph, and the same glyph value can name another shape
    // once different fonts are loaded.
    atlas_.Clear();
    fonts_.Load(paths);
}

TextLayout TextSystem::Layout(std::string_view text, const TextStyle& style, const TextRect& box) {
    TextLayout layout;
    Layout(text, style, box, layout);
    return layout;
}

void TextSystem::Layout(std::string_view text, const TextStyle& style, const TextRect& box, TextLayout& out) {
    out.quads.clear();
    const float wrapWidth = style.horizontalOverflow == HorizontalOverflow::Wrap ? box.width : kUnbounded;
    Typeset(text, style, wrapWidth);

    const VerticalMetrics vertical = LineMetrics(style);
    size_t shown = lines_.size();
    if (style.verticalOverflow == VerticalOverflow::Truncate) {
        // With height 16, advance 20 and a box 40 tall, two lines need 36 and three need 56, so
        // two are shown. A box shorter than one line shows none.
        shown = 0;
        while (shown < lines_.size() && vertical.HeightOf(shown + 1) <= box.height + kFitSlack) ++shown;
    }
    out.metrics = MetricsOf(shown, vertical);
    out.truncated = shown < lines_.size();

    const int rasterSize = GlyphAtlas::RasterSize(style.size);
    const float scale = style.size / static_cast<float>(rasterSize);
    // Metrics cover just the shown lines, so those are what gets aligned. When overflowing text is
    // taller than the box the free space is negative: Middle spills equally at both ends and
    // Bottom spills above the top.
    const float top = box.y + (box.height - out.metrics.height) * Share(style.verticalAlign);
    out.quads.reserve(glyphs_.size());
    for (size_t i = 0; i < shown; ++i) {
        const Line& line = lines_[i];
        // Whole-pixel pens and baselines keep glyphs drawn at their raster size crisp.
        const float baseline = std::round(top + vertical.ascent + static_cast<float>(i) * vertical.advance);
        const float left = box.x + (box.width - line.width) * Share(style.align);
        for (size_t g = line.begin; g < line.end; ++g) {
            const Glyph& glyph = glyphs_[g];
            if (IsBreakingSpace(glyph.codePoint)) continue;  // never a box, even with no font
            const AtlasGlyph& image = atlas_.Get(glyph.fontGlyph, rasterSize);
            if (image.page < 0) continue;
            // Pens run on through the whole text, so the first glyph's x is subtracted to start
            // each line at its own left edge. Image offsets are in raster pixels and need scaling
            // to the requested size.
            const float x = std::round(left + glyph.x - glyphs_[line.begin].x) + static_cast<float>(image.left) * scale;
            const float y = baseline + static_cast<float>(image.top) * scale;
            out.quads.push_back({x, y, x + static_cast<float>(image.width) * scale,
                                 y + static_cast<float>(image.height) * scale, image.u0, image.v0, image.u1, image.v1,
                                 image.page});
        }
    }
}

TextMetrics TextSystem::Measure(std::string_view text, const TextStyle& style, float maxWidth) {
    return Typeset(text, style, maxWidth);
}

TextMetrics TextSystem::Typeset(std::string_view text, const TextStyle& style, float maxWidth) {
    glyphs_.clear();
    lines_.clear();
    // The negated comparison also rejects NaN. Both buffers are already empty here, so Layout
    // emits no quads for such a size.
    if (!(style.size > 0) || !std::isfinite(style.size)) return {};
    Shape(text, style.size);
    BreakLines(style.horizontalOverflow == HorizontalOverflow::Wrap ? maxWidth : kUnbounded);
    return MetricsOf(lines_.size(), LineMetrics(style));
}

void TextSystem::Shape(std::string_view text, float size) {
    scales_.resize(fonts_.Size());
    for (size_t i = 0; i < fonts_.Size(); ++i) scales_[i] = fonts_.At(i).Scale(size);

    float pen = 0;
    FontGlyph previous;  // for kerning; missing at the start of a paragraph
    for (size_t pos = 0; pos < text.size();) {
        char32_t c = DecodeUtf8(text, pos);
        if (c == U'\t') c = U' ';
        // Must come before the IsInvisible test, which would drop the newline as a control
        // character. The pen isn't reset; the zero-width entry stays in glyphs_ as the mark
        // BreakLines splits at.
        if (c == U'\n') {
            glyphs_.push_back({c, {}, pen, 0});
            previous = {};
            continue;
        }
        // Skipping leaves previous alone, so the glyphs on either side still kern as neighbours.
        // Carriage returns go here too, which makes CRLF a single line break.
        if (IsInvisible(c)) continue;

        const ResolvedGlyph& resolved = fonts_.Resolve(c);
        const FontGlyph glyph = resolved.glyph;
        float advance = size * MissingGlyphBox::kAdvance;
        if (!glyph.Missing()) {
            const float scale = scales_[glyph.font];
            advance = static_cast<float>(resolved.advance) * scale;
            // Kerning moves the pen before the glyph is stored, so it shifts this glyph's x and
            // leaves its advance unchanged.
            pen += static_cast<float>(fonts_.Kerning(previous, glyph)) * scale;
        }
        glyphs_.push_back({c, glyph, pen, advance});
        previous = glyph;
        pen += advance;
    }
}

void TextSystem::BreakLines(float maxWidth) {
    // Text with no glyphs has no lines, but a lone newline has two empty ones, because the final
    // EndLine runs as well.
    if (glyphs_.empty()) return;
    const bool wrap = maxWidth < kUnbounded;
    const float limit = maxWidth + kFitSlack;
    constexpr size_t kNone = static_cast<size_t>(-1);

    size_t begin = 0;           // first glyph of the line being filled
    size_t opportunity = kNone;  // the latest place it may end
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        const char32_t c = glyphs_[i].codePoint;
        if (c == U'\n') {
            EndLine(begin, i);
            begin = i + 1, opportunity = kNone;
            continue;
        }
        // The line start counts as a paragraph start: no break before its first glyph.
        const char32_t before = i > begin ? glyphs_[i - 1].codePoint : U'\n';
        // Only the first space of a run becomes the opportunity, so a wrapped line ends right
        // after its word.
        if (IsBreakingSpace(c)) {
            // Spaces never push a line over: they hang past its end.
            if (before != U'\n' && !IsBreakingSpace(before)) opportunity = i;
            continue;
        }
        if (!wrap) continue;
        if (before != U'\n' && !IsBreakingSpace(before) && CanBreakBetween(before, c)) opportunity = i;
        // Breaking at an earlier opportunity can leave a rest that is still too long, hence a
        // loop: the second pass has no opportunity and breaks before glyph i. Requiring i > begin
        // gives each wrapped line at least one glyph, even one wider than the limit. With glyphs
        // 10 wide and a limit of 50, "ab cdefghi" becomes "ab", "cdefg" and "hi".
        while (i > begin && glyphs_[i].Right() - glyphs_[begin].x > limit) {
            // A word longer than the line is broken between characters.
            const size_t end = opportunity != kNone ? opportunity : i;
            EndLine(begin, end);
            // The skip over spaces below needs no bounds check, since it stops at glyph i at the
            // latest, which is not a space.
            begin = end, opportunity = kNone;
            while (IsBreakingSpace(glyphs_[begin].codePoint)) ++begin;
        }
    }
    EndLine(begin, glyphs_.size());
}

// The range keeps its trailing spaces and only the width leaves them out, so right and centre
// alignment follow the visible text. A line of nothing but spaces has width 0.
void TextSystem::EndLine(size_t begin, size_t end) {
    size_t inked = end;
    while (inked > begin && IsBreakingSpace(glyphs_[inked - 1].codePoint)) --inked;
    lines_.push_back({begin, end, inked > begin ? glyphs_[inked - 1].Right() - glyphs_[begin].x : 0.0f});
}

TextSystem::VerticalMetrics TextSystem::LineMetrics(const TextStyle& style) const {
    float ascent = kFallbackAscent * style.size, descent = kFallbackDescent * style.size, gap = 0;
    if (const Font* font = fonts_.Primary()) {
        const float scale = font->Scale(style.size);
        ascent = static_cast<float>(font->Ascent()) * scale;
        descent = -static_cast<float>(font->Descent()) * scale;
        gap = static_cast<float>(font->LineGap()) * scale;
    }
    // Line spacing and the font's gap affect only the baseline distance, so a single line has the
    // same height at any lineSpacing.
    return {ascent, ascent + descent, (ascent + descent + gap) * style.lineSpacing};
}

TextMetrics TextSystem::MetricsOf(size_t lineCount, const VerticalMetrics& vertical) const {
    TextMetrics metrics{0, vertical.HeightOf(lineCount), static_cast<int>(lineCount)};
    for (size_t i = 0; i < lineCount; ++i) metrics.width = std::max(metrics.width, lines_[i].width);
    return metrics;
}

}  // namespace engine
