/*
 * Draws a rectangle in one colour, with or without a texture: whole, as nine patches or as a
 * partial fill. The setters record what to show and mark the UI changed; a sprite's texture is
 * loaded only when texture() is next asked for it, as Draw does. Draw turns away empty rectangles
 * first, since the helpers divide by width and height. Rectangles have y up while texture v runs
 * down; UvAt makes that flip.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The UV a local point shows when the whole texture covers `r` (v down).
Vec2 UvAt(const Rect& r, Vec2 p) { return {(p.x - r.x) / r.width, (r.yMax() - p.y) / r.height}; }

// The largest part of `r` with the texture's aspect, placed by the pivot.
Rect FitAspect(Rect r, const Texture& tex, Vec2 pivot) {
    const float textureAspect = static_cast<float>(tex.width()) / static_cast<float>(tex.height());
    // A rectangle too wide for the texture loses width, otherwise height. For a square texture in
    // 200 x 100, w is 100 and a pivot x of 0.5 moves the left edge in by 50.
    if (r.width / r.height > textureAspect) {
        const float w = r.height * textureAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        const float h = r.width / textureAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

}  // namespace

void Image::SetSprite(std::string resourcePath) {
    if (resourcePath == sprite_ && !fromCode_) return;
    sprite_ = std::move(resourcePath);
    fromCode_ = false;
    MarkUiChanged(*this);
}

void Image::SetTexture(Ref<Texture> texture) {
    texture_ = std::move(texture);
    sprite_.clear();
    // Without this, a later SetSprite with the path loaded before would find both paths equal and
    // keep the code-made texture.
    loaded_.clear();
    fromCode_ = true;
    MarkUiChanged(*this);
}

const Texture* Image::texture() {
    // Comparing paths also catches a sprite_ filled in through Reflect, which bypasses SetSprite.
    // loaded_ is set whatever Load returned, so an unchanged path is not loaded again.
    if (!fromCode_ && sprite_ != loaded_) {
        texture_ = sprite_.empty() ? nullptr : Texture::Load(sprite_);
        loaded_ = sprite_;
    }
    return texture_.get();
}

void Image::Draw(DrawContext& ctx) {
    const Color c = DrawColor(ctx);
    Rect r = ctx.rect();
    if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
    const Texture* tex = texture();
    if (preserveAspect_ && tex && type_ != ImageType::Sliced) r = FitAspect(r, *tex, rectTransform().pivot());

    switch (type_) {
        case ImageType::Simple:
            ctx.AddRect(r, {0, 0}, {1, 1}, c, tex);
            break;
        case ImageType::Sliced:
            if (tex && !border_.Empty()) DrawSliced(ctx, r, *tex, c);
            else ctx.AddRect(r, {0, 0}, {1, 1}, c, tex);
            break;
        case ImageType::Filled:
            DrawFilled(ctx, r, tex, c);
            break;
    }
}

void Image::DrawSliced(DrawContext& ctx, const Rect& r, const Texture& tex, Color c) {
    float left = border_.left, right = border_.right, bottom = border_.bottom, top = border_.top;
    // Borders wider than the rectangle shrink together.
    if (left + right > r.width) {
        const float s = r.width / (left + right);
        left *= s;
        right *= s;
    }
    if (bottom + top > r.height) {
        const float s = r.height / (bottom + top);
        bottom *= s;
        top *= s;
    }
    const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    // The cuts in the texture use the unshrunk borders, so a shrunk edge still shows its whole
    // strip. A border of 16 in a 64 pixel texture cuts at 0.25.
    const float us[4] = {0, border_.left / tw, 1 - border_.right / tw, 1};
    const float ys[4] = {r.yMax(), r.yMax() - top, r.yMin() + bottom, r.yMin()};  // top down, like v
    const float vs[4] = {0, border_.top / th, 1 - border_.bottom / th, 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect patch{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
            if (patch.width <= 0 || patch.height <= 0) continue;
            ctx.AddRect(patch, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, c, &tex);
        }
    }
}

void Image::DrawFilled(DrawContext& ctx, const Rect& r, const Texture* tex, Color c) {
    if (fillAmount_ <= 0) return;
    if (fillMethod_ == FillMethod::Radial360) {
        DrawRadial(ctx, r, tex, c);
        return;
    }
    Rect part = r;
    if (fillMethod_ == FillMethod::Horizontal) {
        part.width = r.width * fillAmount_;
        // A fill of 0.25 in a width of 200 starts at x + 150 here and shows u from 0.75 to 1: the
        // UVs come from the full rectangle, so the sprite is uncovered, not squeezed.
        if (fillOrigin_ == 1) part.x = r.xMax() - part.width;
    } else {
        part.height = r.height * fillAmount_;
        if (fillOrigin_ == 1) part.y = r.yMax() - part.height;
    }
    ctx.AddRect(part, UvAt(r, {part.xMin(), part.yMax()}), UvAt(r, {part.xMax(), part.yMin()}), c, tex);
}

void Image::DrawRadial(DrawContext& ctx, const Rect& r, const Texture* tex, Color c) {
    // The sweep crosses four quarters of the rectangle, each from one axis
    // through its corner to the next axis. Angles are taken in the quarter's
    // own square (its corner at 45 degrees), so a fill of 1/8 reaches a corner.
    static constexpr Vec2 kStart[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // bottom, right, top, left
    const Vec2 center = r.center();
    const Vec2 half = r.size() / 2;
    Vec2 axis = kStart[std::clamp(fillOrigin_, 0, 3)];
    // A fill of 0.625 gives 2.5: two whole quarters and half of a third.
    const float sweep = fillAmount_ * 4;  // in quarter turns
    for (int quarter = 0; quarter < 4 && sweep > static_cast<float>(quarter); ++quarter) {
        const Vec2 next = fillClockwise_ ? Vec2{axis.y, -axis.x} : Vec2{-axis.y, axis.x};
        const Vec2 a = center + Vec2::Scale(axis, half);
        const Vec2 b = center + Vec2::Scale(next, half);
        const Vec2 corner = a + b - center;
        const float angle = std::min(sweep - static_cast<float>(quarter), 1.0f) * kPi / 2;
        std::array<Vec2, 4> points;
        // Up to 45 degrees the edge point slides from a to the corner as the tangent grows from 0
        // to 1. This piece is a triangle, so its last point is doubled to fill the quad.
        if (angle <= kPi / 4) {
            const Vec2 edge = a + (b - center) * std::tan(angle);
            points = {center, a, edge, edge};
        } else {
            // Past the corner the edge point is measured back from b by the remaining angle, which
            // keeps the tangent below 1 and lands on b for a full quarter.
            const Vec2 edge = b + (a - center) * std::tan(kPi / 2 - angle);
            points = {center, a, corner, edge};
        }
        std::array<Vec2, 4> uvs;
        for (size_t i = 0; i < 4; ++i) uvs[i] = UvAt(r, points[i]);
        ctx.AddQuad(points, uvs, c, tex);
        axis = next;
    }
}

}  // namespace engine
