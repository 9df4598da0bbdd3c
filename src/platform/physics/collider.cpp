/*
 * Ties colliders to their world's physics while they are enabled, and turns each kind's local
 * settings and transform into a WorldShape. Setters store the value first and then call
 * ShapeChanged, so a rebuild sees the new state. AppendTriangles starts from the same
 * ComputeWorldShape, which keeps exported geometry in step with the collider's own shape.
 */
#include "platform/physics/collider.h"

#include "platform/log/log.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/physics_system.h"

namespace engine {
namespace {

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxOf(Vec3 v) { return std::max({v.x, v.y, v.z}); }

}  // namespace

// --- Collider -------------------------------------------------------------------

void Collider::OnEnable() {
    system_ = PhysicsSystem::Of(world());
    if (!system_) {
        static bool told = false;
        // The flag is shared by colliders of every type, so a world without physics logs this once
        // and not per object.
        if (!told) log::Error("{} on '{}': this world has no physics (InstallPhysics was not called)", TypeName(),
                              gameObject().name());
        told = true;
        return;
    }
    system_->AddCollider(*this);
}

void Collider::OnDisable() {
    if (system_) system_->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    // Without a proxy there is nothing to rebuild, so setters may also be called before the
    // collider is enabled.
    if (system_ && proxy_) system_->RebuildCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(Vec3 c) {
    center_ = c;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return proxy_ ? proxy_->attached : nullptr; }

Vec3 Collider::WorldCenter() const { return transform().TransformPoint(center_); }

void Collider::AppendTriangles(TriangleMesh& out) const {
    const WorldShape s = ComputeWorldShape();
    switch (s.kind) {
        case ShapeKind::Box: AppendShape(out, BoxShape(s.halfExtents), s.center, s.rotation); break;
        case ShapeKind::Sphere: AppendShape(out, SphereShape(s.radius), s.center); break;
        case ShapeKind::Capsule: AppendShape(out, CapsuleShape(s.radius, s.halfHeight), s.center, s.rotation); break;
        case ShapeKind::Mesh: {
            if (!s.mesh) break;
            // Mesh indices count from the mesh's own first vertex, while `out` may already hold
            // other shapes: with 8 vertices there, triangle 0, 1, 2 becomes 8, 9, 10.
            const auto base = static_cast<uint32_t>(out.vertices.size());
            for (Vec3 v : s.mesh->vertices) out.vertices.push_back(s.center + s.rotation * Vec3::Scale(v, s.scale));
            // A mirroring scale turns the faces inside out; turn them back.
            const bool mirrored = s.scale.x * s.scale.y * s.scale.z < 0;
            const auto& idx = s.mesh->indices;
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                out.indices.push_back(base + idx[i]);
                // Swapping the last two corners reverses the winding. Scale (-1, 1, 1) has a
                // negative product and swaps; (-1, -1, 1) is only a half turn and does not. The
                // navigation build needs this, since it takes a floor's up side from the winding.
                out.indices.push_back(base + idx[i + (mirrored ? 2 : 1)]);
                out.indices.push_back(base + idx[i + (mirrored ? 1 : 2)]);
            }
            break;
        }
    }
}

// --- the primitives -------------------------------------------------------------------

void BoxCollider::SetSize(Vec3 s) {
    size_ = s;
    ShapeChanged();
}

WorldShape BoxCollider::ComputeWorldShape() const {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = WorldCenter();
    s.rotation = transform().rotation();
    // Negative sizes and scales count by magnitude: size (2, 1, 4) under scale (1, -2, 1) gives
    // half extents (1, 1, 2).
    s.halfExtents = Vec3::Scale(Abs(size_), Abs(transform().lossyScale())) * 0.5f;
    return s;
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

WorldShape SphereCollider::ComputeWorldShape() const {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = WorldCenter();
    s.rotation = transform().rotation();
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 under scale (1, 3, 2)
    // becomes 1.5.
    s.radius = std::fabs(radius_) * MaxOf(Abs(transform().lossyScale()));
    return s;
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection d) {
    direction_ = d;
    ShapeChanged();
}

WorldShape CapsuleCollider::ComputeWorldShape() const {
    const Vec3 scale = Abs(transform().lossyScale());
    // The clamp keeps an out-of-range direction from indexing past `scale` and `kAxis`.
    const int axis = std::clamp(static_cast<int>(direction_), 0, 2);
    float along = scale[axis];
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    // Turn local y onto the capsule's axis.
    static const Quat kAxis[3] = {Quat::AngleAxis(90, Vec3::Forward()), Quat{}, Quat::AngleAxis(90, Vec3::Right())};
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = WorldCenter();
    s.rotation = transform().rotation() * kAxis[axis];
    s.radius = std::fabs(radius_) * across;
    // Height includes both caps: height 2 and radius 0.5 at scale 1 leave a half height of 0.5
    // between the cap centres. A height below the diameter gives 0, which is a sphere.
    s.halfHeight = std::max(0.0f, std::fabs(height_) * along * 0.5f - s.radius);
    return s;
}

// --- MeshCollider -------------------------------------------------------------------------

void MeshCollider::Awake() {
    // One filled list is enough to go this way, so a half-filled mesh reaches Validate instead of
    // being passed over. The lists are moved out, not copied.
    if (!vertices_.empty() || !triangles_.empty()) {
        SetMesh(std::move(vertices_), std::move(triangles_));
        if (!builtin_.empty()) {
            log::Error("MeshCollider on '{}': both a triangle list and the built-in mesh '{}'; using the list",
                       gameObject().name(), builtin_);
        }
    } else if (!builtin_.empty()) {
        SetBuiltinMesh(builtin_);
    }
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> triangles) {
    TriangleMesh m{std::move(vertices), std::move(triangles)};
    // A bad mesh replaces the old one with an empty one, whereas SetBuiltinMesh keeps the current
    // mesh when the name is unknown.
    if (auto problem = m.Validate()) {
        log::Error("MeshCollider on '{}': {}; the collider is empty", gameObject().name(), *problem);
        m.Clear();
    }
    mesh_ = std::move(m);
    ShapeChanged();
}

bool MeshCollider::SetBuiltinMesh(const std::string& name) {
    auto m = BuiltinMesh(name);
    if (!m) {
        log::Error("MeshCollider on '{}': no built-in mesh '{}' (there are Cube, Plane and Quad)", gameObject().name(),
                   name);
        return false;
    }
    mesh_ = std::move(*m);
    ShapeChanged();
    return true;
}

WorldShape MeshCollider::ComputeWorldShape() const {
    WorldShape s;
    s.kind = ShapeKind::Mesh;
    // The mesh sits at the transform's position; `center_` plays no part. The scale keeps its sign
    // so that AppendTriangles can detect mirroring.
    s.center = transform().position();
    s.rotation = transform().rotation();
    s.scale = transform().lossyScale();
    // Points at the member itself, so the address stays the same when the contents change.
    // SameSize compares only that address and cannot notice new triangles, so the mesh setters
    // must call ShapeChanged.
    s.mesh = &mesh_;
    return s;
}

}  // namespace engine
