/*
 * Draws a label from a cached layout. The setters only mark that layout stale and tell the UI;
 * Draw rebuilds it when it is stale or when the scale, box size or font generation differs, then
 * emits one rectangle per glyph whose page has a texture.
 */
#include "platform/ui/text.h"

#include "platform/ui/ui_fonts.h"

namespace engine {

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
    MarkUiChanged(*this);
}

// ChangeShown runs whatever dirty_ holds, and the |= keeps an earlier pending change when this one
// alters nothing.
void Text::SetFontSize(int size) { dirty_ |= ChangeShown(*this, fontSize_, size); }
void Text::SetAlignment(TextAnchor a) { dirty_ |= ChangeShown(*this, alignment_, a); }
void Text::SetHorizontalOverflow(HorizontalOverflow o) { dirty_ |= ChangeShown(*this, horizontalOverflow_, o); }
void Text::SetVerticalOverflow(VerticalOverflow o) { dirty_ |= ChangeShown(*this, verticalOverflow_, o); }
void Text::SetLineSpacing(float s) { dirty_ |= ChangeShown(*this, lineSpacing_, s); }

TextStyle Text::Style(float scale) const {
    const int a = static_cast<int>(alignment_);
    TextStyle style;
    style.size = static_cast<float>(fontSize_) * scale;
    style.lineSpacing = lineSpacing_;
    // TextAnchor runs in rows of three: MiddleRight is 5, so 5 % 3 = 2 picks the right column and
    // 5 / 3 = 1 the middle row.
    style.align = static_cast<HorizontalAlign>(a % 3);
    style.verticalAlign = static_cast<VerticalAlign>(a / 3);
    style.horizontalOverflow = horizontalOverflow_;
    style.verticalOverflow = verticalOverflow_;
    return style;
}

void Text::Draw(DrawContext& ctx) {
    const Color c = DrawColor(ctx);
    const Rect& r = ctx.rect();
    // Returning before the layout leaves dirty_ set, so changes made while hidden are laid out
    // once the label shows.
    if (c.a <= 0 || text_.empty() || fontSize_ <= 0) return;

    // Screen pixels per local unit: the canvas scale factor and every scale above.
    const Mat4& m = ctx.localToWorld();
    const float scale = Vec2{m(0, 0), m(1, 0)}.Length();
    if (scale <= 0) return;

    UiFonts& fonts = ctx.fonts();
    const Shape shape{scale, r.width, r.height, fonts.generation()};
    if (dirty_ || shape != shape_) {
        fonts.text().Layout(text_, Style(scale), {0, 0, r.width * scale, r.height * scale}, layout_);
        shape_ = shape;
        dirty_ = false;
        ++layoutCount_;
    }

    for (const GlyphQuad& q : layout_.quads) {
        const Texture* page = fonts.PageTexture(q.page);
        if (!page) continue;
        // Layout y grows downward in pixels, local y upward: at scale 2 with yMax 50, a quad from
        // 4 to 24 spans local 38 to 48.
        const Rect glyph{r.xMin() + q.x0 / scale, r.yMax() - q.y1 / scale, (q.x1 - q.x0) / scale, (q.y1 - q.y0) / scale};
        ctx.AddRect(glyph, {q.u0, q.v0}, {q.u1, q.v1}, c, page);
    }
}

}  // namespace engine
