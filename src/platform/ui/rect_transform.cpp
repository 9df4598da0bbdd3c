/*
 * Turns anchors, pivot, anchored position and size delta into a local rectangle and a place for
 * the transform. Sizes flow down the hierarchy: each rectangle is worked out from its parent's,
 * and ApplyLayout writes the pivot's position to the transform. placed_ remembers that position,
 * so a transform found elsewhere counts as moved from outside, and the move is taken into the
 * anchored position before that is used again. The world queries combine the local rectangle with
 * the transform's matrix.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

RectTransform& RequireRectTransform(GameObject& go) {
    if (auto* r = go.GetComponent<RectTransform>()) return *r;
    return *go.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    transform().SetListener(this);
    ApplyLayout(parentRect());
}

void RectTransform::OnDestroy() {
    if (transform().listener() == this) transform().SetListener(nullptr);
}

RectTransform* RectTransform::parentRectTransform() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
    RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect{};
}

// Worked out afresh through the chain of parents on each call, so the cost grows with the depth of
// the hierarchy.
Rect RectTransform::rect() const { return RectIn(parentRect()); }

Rect RectTransform::RectIn(const Rect& parent) const {
    // Anchors at 0 and 1 in a parent 400 wide with a size delta of -20 give 400 - 20 = 380; a
    // pivot of 0.5 then puts xMin at -190.
    const Vec2 size = Vec2::Scale(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vec2 lo = parent.min() + Vec2::Scale(parent.size(), anchorMin_);
    const Vec2 hi = parent.min() + Vec2::Scale(parent.size(), anchorMax_);
    // With the anchors apart, the pivot picks the point between them: from -100 to 100, a pivot of
    // 0.25 gives -50.
    return lo + Vec2::Scale(hi - lo, pivot_);
}

bool RectTransform::MovedSincePlaced() const {
    const Vec3 local = transform().localPosition();
    return placed_ && (local.x != placed_->x || local.y != placed_->y);
}

void RectTransform::PullFromTransform(const Rect& parent) const {
    // Measured from the current parent, so a re-parented transform keeps its place.
    const Vec3 local = transform().localPosition();
    anchoredPosition_ = Vec2{local.x, local.y} - AnchorReference(parent);
    placed_ = Vec2{local.x, local.y};
}

Rect RectTransform::ApplyLayout(const Rect& parent) {
    // An outside move has to be taken in first, or the write below would undo it.
    if (MovedSincePlaced()) PullFromTransform(parent);
    const Vec2 target = AnchorReference(parent) + anchoredPosition_;
    const Vec3 local = transform().localPosition();
    // Untouched transforms keep their version, so mirrors of them stay valid.
    if (local.x != target.x || local.y != target.y) transform().SetLocalPosition({target.x, target.y, local.z});
    placed_ = target;
    return RectIn(parent);
}

Vec2 RectTransform::anchoredPosition() const {
    if (MovedSincePlaced()) PullFromTransform(parentRect());
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vec2 v) {
    // If the transform was moved from outside, ApplyLayout measures that move against the new
    // anchor, so the transform stays put and the anchored position takes up the difference.
    ChangeShown(*this, anchorMin_, v);
    ApplyLayout(parentRect());
}

void RectTransform::SetAnchorMax(Vec2 v) {
    ChangeShown(*this, anchorMax_, v);
    ApplyLayout(parentRect());
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    ChangeShown(*this, anchorMin_, min);
    ChangeShown(*this, anchorMax_, max);
    ApplyLayout(parentRect());
}

void RectTransform::SetPivot(Vec2 v) {
    ChangeShown(*this, pivot_, v);
    ApplyLayout(parentRect());
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    ChangeShown(*this, anchoredPosition_, v);
    placed_.reset();  // `v` wins over any earlier move of the transform
    ApplyLayout(parentRect());
}

void RectTransform::SetSizeDelta(Vec2 v) {
    ChangeShown(*this, sizeDelta_, v);
    ApplyLayout(parentRect());
}

std::array<Vec3, 4> WorldCorners(const Rect& r, const Mat4& m) {
    return {m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0}), m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0}),
            m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0}), m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0})};
}

std::array<Vec3, 4> RectTransform::worldCorners() const { return WorldCorners(rect(), transform().LocalToWorld()); }

Rect RectTransform::worldRect() const {
    const auto corners = worldCorners();
    Vec2 lo{corners[0].x, corners[0].y}, hi = lo;
    for (const Vec3& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 RectTransform::worldCenter() const {
    const Vec2 c = rect().center();
    const Vec3 w = transform().TransformPoint({c.x, c.y, 0});
    return {w.x, w.y};
}

void RectTransform::SetWorldCenter(Vec2 point) {
    const Vec2 offset = point - worldCenter();
    const Vec3 p = transform().position();
    transform().SetPosition({p.x + offset.x, p.y + offset.y, p.z});
}

std::optional<Vec2> RectTransform::WorldToLocal(Vec2 point) const {
    // The screen looks along +z: solve for the point of the element's plane
    // (local z = 0) that lies under `point`.
    const Mat4& m = transform().LocalToWorld();
    // With local z = 0 the third column drops out, leaving a 2 x 2 system. A scale of 2 and an
    // origin at (100, 50) turn the point (120, 70) into px = py = 20, det = 4 and a local (10,
    // 10).
    const float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
    const float det = a * d - b * c;
    // The determinant also vanishes when x or y is scaled to zero; ContainsWorldPoint then answers
    // false.
    if (std::fabs(det) < 1e-9f) return std::nullopt;
    const float px = point.x - m(0, 3), py = point.y - m(1, 3);
    return Vec2{(d * px - b * py) / det, (a * py - c * px) / det};
}

bool RectTransform::ContainsWorldPoint(Vec2 point) const {
    const auto local = WorldToLocal(point);
    return local && rect().Contains(*local);
}

}  // namespace engine
