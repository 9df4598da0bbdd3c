/*
 * Holds a tree of local poses and works out world matrices on demand. The setters store a local
 * value and call Invalidate, which bumps the version, reports the move and marks the subtree
 * dirty; LocalToWorld rebuilds a dirty matrix from its parent's at the next read. World-space
 * setters first convert their value into the parent's space, so only local values are ever stored.
 */
#include "platform/scene/transform.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

#include <algorithm>

namespace engine {

void Transform::Invalidate() {
    // A dirty transform's descendants are dirty too (a clean child needs a
    // clean parent), and each went dirty with a version bump that nobody has
    // read past yet, so the walk can stop here.
    ++version_;
    // This and the listener call come before the dirty test: a transform moved again before its
    // matrix was read must still rejoin a list that was taken meanwhile.
    NoteMoved();
    if (listener_) listener_->OnTransformChanged();
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->Invalidate();
}

void Transform::NoteMoved() {
    for (size_t i = 0; i < kTransformMirrors; ++i) {
        const auto bit = static_cast<uint8_t>(1u << i);
        // A set bit means the transform is already on that mirror's list; TakeMoved clears it, and
        // the next move adds the transform again.
        if (watchers_[i] == 0 || (inMovedLists_ & bit)) continue;
        inMovedLists_ |= bit;
        owner_.world().moved_[i].push_back(this);
    }
}

const Mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
        // Climbs as far as the nearest clean ancestor, cleaning each matrix on the way back, so
        // siblings read later reuse the parent's.
        world_ = parent_ ? parent_->LocalToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Invalidate();
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    Invalidate();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Invalidate();
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    // Composed from the local rotations, ancestor on the left, so scale in the matrices cannot
    // distort the result.
    for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = Vec3::Scale(p->localScale_, s);
    return s;
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = (parent_ ? parent_->rotation().Inverse() * q : q).Normalized();
    // Both values are written before the one Invalidate, so the listener hears of a single change.
    Invalidate();
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (d.SqrLength() > 1e-12f) SetRotation(Quat::LookRotation(d, worldUp));
}

// Does not mark the world pose dirty: a caller that keeps the transform must call Invalidate, as
// SetParent does.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a cycle
    // The world pose is read before the parent changes; afterwards these calls would answer for
    // the new one.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        // A world scale of 6 under a parent scale of 2 becomes 3 locally; under a scale near zero
        // it is kept undivided.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
        localRotation_ = parent_ ? (parent_->rotation().Inverse() * wr).Normalized() : wr;
    }
    Invalidate();
    owner_.OnParentChanged();
}

size_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    const size_t was = GetSiblingIndex();
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts places after the removal: moving A to 1 in A B C gives B A C. Larger values
    // are clamped to the end, which SetAsLastSibling relies on.
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
    if (listener_ && GetSiblingIndex() != was) listener_->OnTransformChanged();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty() || name == ".") continue;
        const Transform* next = nullptr;
        // The first child of that name is taken with no backtracking: if it lacks the rest of the
        // path, the result is null even when a later namesake has it.
        for (Transform* c : t->children_) {
            if (c->owner_.name() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

}  // namespace engine
