#pragma once
// Position, rotation and scale of a scene object relative to its parent, with
// the world values derived lazily. Children keep their order: UI draws them
// first to last.

#include "platform/math/mat4.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// The systems that mirror transforms; each keeps its own moved list.
enum class TransformMirror : uint8_t { Physics, Render };
inline constexpr size_t kTransformMirrors = 2;

// Told whenever a transform's world pose or its place among its siblings may
// have changed.
class TransformListener {
public:
    virtual void OnTransformChanged() = 0;

protected:
    ~TransformListener() = default;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local space.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

    // World space.
    Vec3 position() const { return LocalToWorld().Translation(); }
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    void SetPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }

    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
    // Rotates by Euler angles in local space.
    void Rotate(Vec3 eulerDeg) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDeg)); }
    void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());

    Vec3 TransformPoint(Vec3 p) const { return LocalToWorld().MultiplyPoint3x4(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocal().MultiplyPoint3x4(p); }
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const { return rotation().Inverse() * d; }

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }

    // Grows whenever the world matrix of this transform may have changed;
    // systems that mirror transforms (physics, rendering) compare it.
    uint64_t Version() const { return version_; }
    // One listener per transform: a UI rectangle, which must know when its element moved.
    void SetListener(TransformListener* listener) { listener_ = listener; }
    TransformListener* listener() const { return listener_; }
    // Physics watches the transforms of its colliders and bodies, rendering
    // those of its mesh renderers: a watched transform that moves, or whose
    // object changes layer, joins that mirror's moved list in its world
    // (World::TakeMoved) once until the mirror takes the list, so neither
    // need look at everything it mirrors.
    void Watch(TransformMirror m) { ++watchers_[static_cast<size_t>(m)]; }
    void Unwatch(TransformMirror m) {
        if (uint32_t& n = watchers_[static_cast<size_t>(m)]; n > 0) --n;
    }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale when `worldPositionStays`.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Transform* root();
    bool IsChildOf(const Transform& other) const;
    // Finds a descendant by a "/"-separated path of names, e.g. "Main Camera/Weapons".
    Transform* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class World;
    void Invalidate();
    void DetachFromParent();
    void NoteMoved();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_;
    mutable bool dirty_ = true;
    uint64_t version_ = 1;
    TransformListener* listener_ = nullptr;
    std::array<uint32_t, kTransformMirrors> watchers_{};
    uint8_t inMovedLists_ = 0;  // a bit per mirror
};

}  // namespace engine
