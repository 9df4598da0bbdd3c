#pragma once
// The base of everything the UI draws (images, labels). A graphic has a
// colour, may be a raycast target (what pointer events hit), and carries a
// tint that buttons and toggles fade over time (Unity's canvas-renderer
// colour); what is drawn is colour × tint × the canvas-group alpha.
//
// A fully transparent graphic is still a raycast target: turn raycastTarget
// off (or a CanvasGroup's blocksRaycasts) to let pointers through.

#include "platform/ui/draw_context.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_changes.h"

namespace engine {

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { ChangeShown(*this, color_, c); }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { ChangeShown(*this, raycastTarget_, on); }
    RectTransform& rectTransform() const { return element_ ? *element_ : RequireRectTransform(gameObject()); }

    // The tint at unscaled time `now`.
    Color tint(double now) const;
    // Fades the tint to `target` over `duration` unscaled seconds (0: at once);
    // without `useAlpha` the tint keeps its alpha.
    void CrossFadeColor(Color target, float duration, bool useAlpha = true);
    void CrossFadeAlpha(float alpha, float duration);

    // Adds this graphic's quads for the element `ctx` describes.
    virtual void Draw(DrawContext& ctx) = 0;

    template <class T>
    static void Reflect(Fields<T>& f) {
        f("color", &Graphic::color_)("raycastTarget", &Graphic::raycastTarget_);
    }

protected:
    explicit Graphic(Color color = Color::White()) : color_(color) {}
    void Awake() override;
    void OnEnable() override { MarkUiChanged(*this); }
    void OnDisable() override { MarkUiChanged(*this); }
    void OnDestroy() override;
    // colour × tint × group alpha; keeps `ctx` animating while the tint fades.
    Color DrawColor(DrawContext& ctx) const;

private:
    void FadeTintTo(Color target, float duration);
    double Now() const;

    Ref<RectTransform> element_;
    Color color_;
    bool raycastTarget_ = true;
    Color tintFrom_ = Color::White(), tintTo_ = Color::White();
    double fadeStart_ = 0;
    float fadeDuration_ = 0;
};

}  // namespace engine
