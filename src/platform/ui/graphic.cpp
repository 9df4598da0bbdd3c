/*
 * Stores the tint as two colours, a start time and a duration, and works it out on demand instead
 * of stepping it each frame. While a fade runs, DrawColor asks for another frame.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/world.h"

namespace engine {

void Graphic::Awake() {
    element_ = &RequireRectTransform(gameObject());
    element_->AddPart(*this);
}

void Graphic::OnDestroy() {
    if (element_) element_->RemovePart(*this);
}

double Graphic::Now() const { return world().time().unscaledTime; }

Color Graphic::tint(double now) const {
    if (fadeDuration_ <= 0) return tintTo_;
    // A 0.2 second fade begun at 10 is a quarter done at 10.05.
    const float t = Clamp01(static_cast<float>((now - fadeStart_) / fadeDuration_));
    return Color::Lerp(tintFrom_, tintTo_, t);
}

void Graphic::FadeTintTo(Color target, float duration) {
    const double now = Now();
    // Read before the fields below are overwritten, so a fade that interrupts another starts from
    // the tint now showing.
    tintFrom_ = tint(now);
    tintTo_ = target;
    fadeStart_ = now;
    fadeDuration_ = duration > 0 ? duration : 0;
    MarkUiChanged(*this);
}

void Graphic::CrossFadeColor(Color target, float duration, bool useAlpha) {
    if (!useAlpha) target.a = tint(Now()).a;
    FadeTintTo(target, duration);
}

void Graphic::CrossFadeAlpha(float alpha, float duration) {
    Color target = tint(Now());
    target.a = alpha;
    FadeTintTo(target, duration);
}

Color Graphic::DrawColor(DrawContext& ctx) const {
    if (fadeDuration_ > 0 && ctx.time() < fadeStart_ + fadeDuration_) ctx.KeepAnimating();
    Color c = color_ * tint(ctx.time());
    c.a *= ctx.alpha();
    return c;
}

}  // namespace engine
