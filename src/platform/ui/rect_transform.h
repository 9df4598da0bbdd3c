#pragma once
// The rectangle of a UI element, placed inside its parent's rectangle by
// anchors, a pivot, an anchored position and a size delta (Unity semantics).
//
// It lives beside the engine Transform and drives it: the pivot's place in
// the parent rectangle becomes the transform's local x and y, so world
// positions, scale and z-rotation of the hierarchy apply to UI as to anything
// else. The link goes both ways: moving the transform (local or world
// position, re-parenting) moves the anchored position by as much. At first
// the anchored position decides (a UI object's content "position" is not
// used, except for z).
//
// Spaces: a rectangle's local space has its origin at the pivot, x right and
// y up. Under a screen-overlay canvas, world space is screen pixels with the
// origin at the bottom-left corner and y up.

#include "platform/math/mat4.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/ui_changes.h"

#include <array>
#include <optional>
#include <vector>

namespace engine {

class CanvasGroup;
class Graphic;
class Selectable;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    // Edges count as inside.
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

class RectTransform final : public Component, private TransformListener {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    // Where the pivot sits relative to the anchors' reference point.
    Vec2 anchoredPosition() const;
    // The size minus the size of the anchor rectangle.
    Vec2 sizeDelta() const { return sizeDelta_; }

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    // Changing the pivot moves the rectangle around the fixed pivot point.
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);

    // This rectangle in its local space (relative to the pivot).
    Rect rect() const;
    // The parent's rectangle in the parent's local space; an empty rectangle
    // at the origin for a root (a canvas) or under a non-UI parent.
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

    // World corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> worldCorners() const;
    // The axis-aligned bounds of the world corners: the screen rectangle
    // (bottom-left origin) under an overlay canvas.
    Rect worldRect() const;
    Vec2 worldCenter() const;
    // Moves the transform so that the rectangle's centre lands on `point` (world x, y).
    void SetWorldCenter(Vec2 point);

    // A world point (screen pixels under an overlay canvas) in the rectangle's
    // local space; nothing when the element is seen edge-on.
    std::optional<Vec2> WorldToLocal(Vec2 point) const;
    bool ContainsWorldPoint(Vec2 point) const;

    // Places the transform from the parent rectangle the layout pass computed
    // (every setter does this with the current parent rectangle) and returns
    // this rectangle.
    Rect ApplyLayout(const Rect& parentRect);

    // The UI parts on this object, in the order they woke, so the layout
    // pass finds them without looking through every component each frame.
    // Parts add themselves in Awake and leave in OnDestroy.
    struct Parts {
        std::vector<CanvasGroup*> groups;
        std::vector<Selectable*> selectables;
        std::vector<Graphic*> graphics;
    };
    const Parts& parts() const { return parts_; }
    void AddPart(CanvasGroup& g) { parts_.groups.push_back(&g); }
    void AddPart(Selectable& s) { parts_.selectables.push_back(&s); }
    void AddPart(Graphic& g) { parts_.graphics.push_back(&g); }
    void RemovePart(CanvasGroup& g) { std::erase(parts_.groups, &g); }
    void RemovePart(Selectable& s) { std::erase(parts_.selectables, &s); }
    void RemovePart(Graphic& g) { std::erase(parts_.graphics, &g); }

    static void Reflect(Fields<RectTransform>& f) {
        f("anchorMin", &RectTransform::anchorMin_)("anchorMax", &RectTransform::anchorMax_);
        f("pivot", &RectTransform::pivot_)("anchoredPosition", &RectTransform::anchoredPosition_);
        f("sizeDelta", &RectTransform::sizeDelta_);
    }

protected:
    void Awake() override;
    void OnEnable() override { MarkUiChanged(*this); }
    void OnDisable() override { MarkUiChanged(*this); }
    void OnDestroy() override;

private:
    // Moved, scaled, turned, re-parented or re-ordered.
    void OnTransformChanged() override { MarkUiChanged(*this); }
    Rect RectIn(const Rect& parent) const;
    Vec2 AnchorReference(const Rect& parent) const;
    // Whether the transform was moved since this placed it last.
    bool MovedSincePlaced() const;
    // Takes in such a move.
    void PullFromTransform(const Rect& parent) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    // The local x, y last written to the transform; unset until the first placement.
    mutable std::optional<Vec2> placed_;
    Parts parts_;
};

// The rectangle on a UI object, added when missing (UI components call this from Awake).
RectTransform& RequireRectTransform(GameObject& go);

// The world corners of a local rectangle, in the order of worldCorners().
std::array<Vec3, 4> WorldCorners(const Rect& local, const Mat4& localToWorld);

}  // namespace engine
