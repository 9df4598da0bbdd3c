/*
 * Registers enabled canvases with the UI system and fits a canvas to the screen. FitScreen takes
 * the factor from an enabled CanvasScaler on the same object, or else keeps the stored one, then
 * writes size, position and scale from it. A nested canvas's own factor is not what scaleFactor()
 * reports: that call walks up to the root's.
 */
#include "platform/ui/canvas.h"

#include "platform/log/log.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

void Canvas::Awake() {
    RequireRectTransform(gameObject());
    // Rectangles under the canvas are right from the start, before the first frame.
    if (isRootCanvas()) FitScreen(Screen::width(), Screen::height());
    if (renderMode_ != RenderMode::ScreenSpaceOverlay) {
        log::Error("Canvas '{}': only screen-space overlay canvases are supported; drawn as an overlay",
                   gameObject().name());
    }
}

void Canvas::OnEnable() {
    if (auto* ui = world().GetSystem<UiSystem>()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (auto* ui = world().GetSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

void Canvas::SetScaleFactor(float s) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(s > 0)) {
        log::Error("Canvas '{}': scale factor {} ignored (it must be above 0)", gameObject().name(), s);
        return;
    }
    ChangeShown(*this, scaleFactor_, s);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root == this ? scaleFactor_ : root->scaleFactor_;
}

bool Canvas::isRootCanvas() const {
    Transform* p = transform().parent();
    return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

const Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // The walk goes on past the first canvas found, so the outermost one wins.
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    }
    return root;
}

Canvas* Canvas::rootCanvas() { return const_cast<Canvas*>(std::as_const(*this).rootCanvas()); }

void Canvas::FitScreen(int width, int height) {
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        scaleFactor_ = scaler->ScaleFor(width, height);
    }
    // A scaler can yield 0 or NaN, for instance on a screen of width 0; falling back to 1 keeps
    // the division below finite.
    if (!(scaleFactor_ > 0) || !std::isfinite(scaleFactor_)) scaleFactor_ = 1;
    const float s = scaleFactor_;
    const Vec2 screen{static_cast<float>(width), static_cast<float>(height)};

    // Setters write the transform only when something differs, so a steady
    // screen leaves every UI transform's version alone.
    RectTransform& rt = RequireRectTransform(gameObject());
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0.5f, 0.5f});
    // At factor 2 a 1920 × 1080 screen gives 960 × 540 units, which the local scale of 2 turns
    // back into full pixels. The position is not affected by that scale, so it stays in pixels:
    // 960, 540.
    rt.SetSizeDelta(screen / s);
    rt.SetAnchoredPosition(screen / 2);
    Transform& t = transform();
    if (t.localScale() != Vec3{s, s, s}) t.SetLocalScale({s, s, s});
    if (t.localRotation() != Quat::Identity()) t.SetLocalRotation(Quat::Identity());
}

float CanvasScaler::ScaleFor(int width, int height) const {
    if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    // The floor of 1 avoids dividing by a zero reference size.
    const float byWidth = static_cast<float>(width) / std::max(referenceResolution_.x, 1.0f);
    const float byHeight = static_cast<float>(height) / std::max(referenceResolution_.y, 1.0f);
    switch (screenMatchMode_) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // With an 800 × 600 reference and a 1600 × 600 screen the ratios are 2 and 1: match 0 gives 2,
    // match 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(Lerp(std::log2(byWidth), std::log2(byHeight), matchWidthOrHeight_));
}

}  // namespace engine
