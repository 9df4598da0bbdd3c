#pragma once
// The root of a UI tree. A canvas is a screen overlay: it covers the screen,
// its units are screen pixels divided by its scale factor, and it draws over
// the 3D view, canvases of higher sortingOrder over lower ones (equal ones
// in the order they were enabled). A canvas under another canvas is just
// part of that one.
//
// The canvas drives its own RectTransform and transform (size, position at
// the screen centre, scale); keep a root canvas's parent, if it has one, at
// the origin.

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/ui_changes.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

template <>
struct EnumNames<RenderMode> {
    static constexpr std::pair<RenderMode, const char*> values[] = {{RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                                                                    {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
                                                                    {RenderMode::WorldSpace, "WorldSpace"}};
};
template <>
struct EnumNames<ScaleMode> {
    static constexpr std::pair<ScaleMode, const char*> values[] = {{ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                                                                   {ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};
template <>
struct EnumNames<ScreenMatchMode> {
    static constexpr std::pair<ScreenMatchMode, const char*> values[] = {
        {ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
        {ScreenMatchMode::Expand, "Expand"},
        {ScreenMatchMode::Shrink, "Shrink"}};
};

class Canvas final : public Component {
public:
    RenderMode renderMode() const { return renderMode_; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { ChangeShown(*this, sortingOrder_, order); }
    // Screen pixels per canvas unit; a CanvasScaler on the canvas sets it each
    // frame. A nested canvas has its root's.
    float scaleFactor() const;
    void SetScaleFactor(float s);

    bool isRootCanvas() const;
    // The root canvas this one belongs to (itself when it is a root).
    Canvas* rootCanvas();
    const Canvas* rootCanvas() const;

    // Covers a screen of `width` × `height` pixels (the UI pass, each frame).
    void FitScreen(int width, int height);

    static void Reflect(Fields<Canvas>& f) {
        f("renderMode", &Canvas::renderMode_)("sortingOrder", &Canvas::sortingOrder_)("scaleFactor", &Canvas::scaleFactor_);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
};

// Sets its canvas's scale factor from the screen size: a constant factor, or
// the factor that maps a reference resolution onto the screen, matching its
// width, its height or a blend of both (in log space, so halving one axis
// and doubling the other cancel out at a match of 0.5).
class CanvasScaler final : public Component {
public:
    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode m) { ChangeShown(*this, uiScaleMode_, m); }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s) { ChangeShown(*this, scaleFactor_, s); }
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r) { ChangeShown(*this, referenceResolution_, r); }
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode m) { ChangeShown(*this, screenMatchMode_, m); }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float m) { ChangeShown(*this, matchWidthOrHeight_, Clamp01(m)); }

    // The canvas scale factor for a screen of `width` × `height` pixels.
    float ScaleFor(int width, int height) const;

    static void Reflect(Fields<CanvasScaler>& f) {
        f("uiScaleMode", &CanvasScaler::uiScaleMode_)("scaleFactor", &CanvasScaler::scaleFactor_);
        f("referenceResolution", &CanvasScaler::referenceResolution_)("screenMatchMode", &CanvasScaler::screenMatchMode_);
        f("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_);
    }

protected:
    void OnEnable() override { MarkUiChanged(*this); }
    void OnDisable() override { MarkUiChanged(*this); }

private:
    ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1;
    Vec2 referenceResolution_{800, 600};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0;
};

}  // namespace engine
