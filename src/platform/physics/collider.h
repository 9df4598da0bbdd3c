#pragma once
// Colliders: the shapes that rays, trigger volumes, rigid bodies and the
// character controller see. A collider follows its object's transform
// (position, rotation and scale, parents included) and its object's layer;
// disabling the component or deactivating the object takes it out of the
// physics world, and enabling it puts it back.

#include "platform/physics/triangle_mesh.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

#include <string>

namespace engine {

class PhysicsSystem;
class Rigidbody;
struct ColliderProxy;

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// A collider's shape placed in the world, scale applied. A capsule's axis is
// the y axis of `rotation`; a mesh's vertices are scaled by `scale`, then
// rotated and moved to `center`.
struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center;
    Quat rotation;
    Vec3 halfExtents;       // box
    float radius = 0;       // sphere, capsule
    float halfHeight = 0;   // capsule: from the centre to each cap's centre
    Vec3 scale{1, 1, 1};    // mesh
    const TriangleMesh* mesh = nullptr;
};

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape in the object's local space.
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 c);

    // The rigid body that carries this collider, if any.
    Rigidbody* attachedRigidbody() const;

    // The shape where the object stands now.
    virtual WorldShape ComputeWorldShape() const = 0;
    // Its surface as world-space triangles (the navigation mesh is built
    // from those of the static level geometry).
    void AppendTriangles(TriangleMesh& out) const;

    template <class T>
    static void Reflect(Fields<T>& f) {
        f("isTrigger", &Collider::isTrigger_)("center", &Collider::center_);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Size or kind changed: the physics world rebuilds the shape.
    void ShapeChanged();
    // Where the shape's centre is in the world, scale applied to the offset.
    Vec3 WorldCenter() const;
    PhysicsSystem* system() const { return system_; }

    bool isTrigger_ = false;
    Vec3 center_{};

private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    ColliderProxy* proxy_ = nullptr;
};

class BoxCollider final : public Collider {
public:
    Vec3 size() const { return size_; }
    void SetSize(Vec3 s);
    WorldShape ComputeWorldShape() const override;

    static void Reflect(Fields<BoxCollider>& f) {
        Collider::Reflect(f);
        f("size", &BoxCollider::size_);
    }

private:
    Vec3 size_{1, 1, 1};
};

class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    WorldShape ComputeWorldShape() const override;

    static void Reflect(Fields<SphereCollider>& f) {
        Collider::Reflect(f);
        f("radius", &SphereCollider::radius_);
    }

private:
    float radius_ = 0.5f;
};

// Axis of a capsule in its object's local space.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };
template <>
struct EnumNames<CapsuleDirection> {
    static constexpr std::pair<CapsuleDirection, const char*> values[] = {
        {CapsuleDirection::X, "X"}, {CapsuleDirection::Y, "Y"}, {CapsuleDirection::Z, "Z"}};
};

class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    // Total height, caps included.
    float height() const { return height_; }
    void SetHeight(float h);
    CapsuleDirection direction() const { return direction_; }
    void SetDirection(CapsuleDirection d);
    WorldShape ComputeWorldShape() const override;

    static void Reflect(Fields<CapsuleCollider>& f) {
        Collider::Reflect(f);
        f("radius", &CapsuleCollider::radius_)("height", &CapsuleCollider::height_)(
            "direction", &CapsuleCollider::direction_);
    }

private:
    float radius_ = 0.5f;
    float height_ = 2;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

// A static triangle mesh: level geometry. Its triangles come from the
// content ("vertices" and "triangles"), from a built-in shape ("mesh":
// "Plane", "Quad" or "Cube") or from code through SetMesh. It never moves
// with a rigid body; it does follow its transform.
class MeshCollider final : public Collider {
public:
    const TriangleMesh& mesh() const { return mesh_; }
    void SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> triangles);
    // A built-in shape by name; false (logged) for an unknown name.
    bool SetBuiltinMesh(const std::string& name);
    WorldShape ComputeWorldShape() const override;

    static void Reflect(Fields<MeshCollider>& f) {
        Collider::Reflect(f);
        f("mesh", &MeshCollider::builtin_)("vertices", &MeshCollider::vertices_)(
            "triangles", &MeshCollider::triangles_);
    }

protected:
    void Awake() override;

private:
    // Content fields, turned into `mesh_` when the component wakes.
    std::string builtin_;
    std::vector<Vec3> vertices_;
    std::vector<uint32_t> triangles_;
    TriangleMesh mesh_;
};

}  // namespace engine
