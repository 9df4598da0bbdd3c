#pragma once
// Lays out UTF-8 text into glyph quads over the glyph atlas. The UI lays out
// its labels with it and the renderer draws the quads with the atlas pages as
// textures; neither GL nor SDL is involved here.
//
// Box space has its origin at the top left, x right, y down, in pixels. A
// TextSystem belongs to one thread: it reuses scratch buffers between calls.

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/font_chain.h"
#include "platform/text/glyph_atlas.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
// Wrap breaks lines to the box width; Overflow keeps them whole past its edges.
enum class HorizontalOverflow { Wrap, Overflow };
// Truncate drops the lines that don't fit the box height entirely.
enum class VerticalOverflow { Truncate, Overflow };

struct TextStyle {
    float size = 16;         // pixels per em
    float lineSpacing = 1;   // multiple of the font's line height
    HorizontalAlign align = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
};

struct TextRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// One glyph to draw: a screen rectangle and the matching part of an atlas page.
struct GlyphQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int page = 0;
};

struct TextMetrics {
    float width = 0, height = 0;
    int lineCount = 0;
    friend bool operator==(const TextMetrics&, const TextMetrics&) = default;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    TextMetrics metrics;     // of the lines shown
    bool truncated = false;  // some lines didn't fit the box height
};

class TextSystem {
public:
    static constexpr float kUnbounded = std::numeric_limits<float>::infinity();

    // `fontPaths` as for FontChain::Load: empty means the system's default fonts.
    explicit TextSystem(const std::vector<std::string>& fontPaths = {},
                        int atlasPageSize = GlyphAtlas::kDefaultPageSize);
    TextSystem(const TextSystem&) = delete;
    TextSystem& operator=(const TextSystem&) = delete;

    // The font setting, one path or several: loads other fonts and drops every
    // cached glyph, so text laid out before must be laid out again.
    void SetFontPaths(const std::vector<std::string>& paths);

    TextLayout Layout(std::string_view text, const TextStyle& style, const TextRect& box);
    // The same, reusing `out`'s storage.
    void Layout(std::string_view text, const TextStyle& style, const TextRect& box, TextLayout& out);

    // The size Layout gives the text in a box `maxWidth` wide and tall enough for it.
    TextMetrics Measure(std::string_view text, const TextStyle& style, float maxWidth = kUnbounded);

    GlyphAtlas& Atlas() { return atlas_; }
    const GlyphAtlas& Atlas() const { return atlas_; }
    FontChain& Fonts() { return fonts_; }

private:
    struct Glyph {
        char32_t codePoint;
        FontGlyph fontGlyph;
        float x;        // pen position along the text, kerning included
        float advance;  // without kerning
        float Right() const { return x + advance; }
    };
    struct Line {
        size_t begin, end;  // glyph range
        float width;        // trailing spaces excluded
    };
    struct VerticalMetrics {
        float ascent, height, advance;  // height of one line; advance from baseline to baseline
        float HeightOf(size_t lines) const;
    };

    // Fills glyphs_ and lines_ and returns the size of all lines.
    TextMetrics Typeset(std::string_view text, const TextStyle& style, float maxWidth);
    void Shape(std::string_view text, float size);
    void BreakLines(float maxWidth);
    void EndLine(size_t begin, size_t end);
    VerticalMetrics LineMetrics(const TextStyle& style) const;
    TextMetrics MetricsOf(size_t lineCount, const VerticalMetrics& vertical) const;

    FontChain fonts_;
    GlyphAtlas atlas_;
    // Scratch reused from call to call, so steady-state layout doesn't allocate.
    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
    std::vector<float> scales_;
};

}  // namespace engine
