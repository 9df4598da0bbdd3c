#pragma once
// A rectangle in a colour, optionally showing a sprite (a PNG under
// assets/Resources by resource path). Simple stretches the sprite over the
// rectangle; Sliced keeps its borders unstretched (nine patches); Filled
// shows a part of it: a horizontal or vertical bar or a radial sweep
// (health bars, cooldowns).

#include "platform/render/texture.h"
#include "platform/ui/graphic.h"

#include <string>

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
    static constexpr std::pair<ImageType, const char*> values[] = {
        {ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Filled, "Filled"}};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<FillMethod, const char*> values[] = {
        {FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"}, {FillMethod::Radial360, "Radial360"}};
};

// The unstretched edges of a sliced sprite, in sprite pixels (= canvas units).
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    bool operator==(const SpriteBorder&) const = default;
    static void Reflect(Fields<SpriteBorder>& f) {
        f("left", &SpriteBorder::left)("bottom", &SpriteBorder::bottom)("right", &SpriteBorder::right);
        f("top", &SpriteBorder::top);
    }
};

class Image final : public Graphic {
public:
    // The sprite's resource path; empty for none (a plain colour).
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string resourcePath);
    // A texture made in code instead of a sprite resource.
    void SetTexture(Ref<Texture> texture);
    // What is drawn: the sprite's texture, or null for plain colour.
    const Texture* texture();

    ImageType type() const { return type_; }
    void SetType(ImageType t) { ChangeShown(*this, type_, t); }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { ChangeShown(*this, fillMethod_, m); }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { ChangeShown(*this, fillAmount_, Clamp01(f)); }
    // Where the fill starts. Horizontal: 0 left, 1 right; Vertical: 0 bottom,
    // 1 top; Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { ChangeShown(*this, fillOrigin_, o); }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw) { ChangeShown(*this, fillClockwise_, cw); }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool p) { ChangeShown(*this, preserveAspect_, p); }
    const SpriteBorder& border() const { return border_; }
    void SetBorder(const SpriteBorder& b) { ChangeShown(*this, border_, b); }

    void Draw(DrawContext& ctx) override;

    static void Reflect(Fields<Image>& f) {
        Graphic::Reflect(f);
        f("sprite", &Image::sprite_)("imageType", &Image::type_)("fillMethod", &Image::fillMethod_);
        f("fillAmount", &Image::fillAmount_)("fillOrigin", &Image::fillOrigin_)("fillClockwise", &Image::fillClockwise_);
        f("preserveAspect", &Image::preserveAspect_)("border", &Image::border_);
    }

private:
    void DrawSliced(DrawContext& ctx, const Rect& r, const Texture& tex, Color c);
    void DrawFilled(DrawContext& ctx, const Rect& r, const Texture* tex, Color c);
    void DrawRadial(DrawContext& ctx, const Rect& r, const Texture* tex, Color c);

    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    SpriteBorder border_;

    Ref<Texture> texture_;
    std::string loaded_;  // the path texture_ came from
    bool fromCode_ = false;
};

}  // namespace engine
