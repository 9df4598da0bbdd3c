/*
 * Ties a mesh and its materials to an object and works out where they stand in the world. Content
 * is read through the two codecs; enabling, disabling and changing the mesh are passed on to the
 * RenderSystem when the world has one. Material slots hold references that may be shared, and
 * instances_ owns the private copies that material() puts into those slots. Place caches the world
 * matrix and bounds, and worldBounds reads from it.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FieldCodec<MaterialList>::Read(MaterialList& v, const Json& j, LoadContext& ctx) {
    v.items.clear();
    if (!j.is_array()) {
        // A single material becomes a list of one, so the "material" and "materials" fields can
        // share this codec.
        v.items.emplace_back();
        FieldCodec<Ref<Material>>::Read(v.items.back(), j, ctx);
        return;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = ctx.EnterIndex(i);
        // The slot is added before reading, so a bad entry stays as an empty slot and the later
        // materials keep their positions.
        v.items.emplace_back();
        FieldCodec<Ref<Material>>::Read(v.items.back(), j[i], ctx);
    }
}

void FieldCodec<Ref<Mesh>>::Read(Ref<Mesh>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_string()) {
        ctx.Fail("a mesh is a built-in shape name or a model resource path");
        return;
    }
    v = Mesh::Load(j.get<std::string>());
    if (!v) ctx.Fail("no mesh '" + j.get<std::string>() + "'");
}

void MeshRenderer::OnEnable() {
    if (auto* rs = world().GetSystem<RenderSystem>()) rs->Track(this);
}

void MeshRenderer::OnDisable() {
    if (auto* rs = world().GetSystem<RenderSystem>()) rs->Untrack(this);
}

void MeshRenderer::SetMesh(Ref<Mesh> mesh) {
    mesh_ = std::move(mesh);
    if (auto* rs = world().GetSystem<RenderSystem>()) rs->MeshChanged(this);
}

void MeshRenderer::SetSharedMaterial(Ref<Material> m) {
    if (materials_.items.empty()) materials_.items.emplace_back();
    materials_.items[0] = std::move(m);
    // Dropping the old private copy makes the next material(0) call clone the new shared material.
    if (!instances_.empty()) instances_[0].reset();
}

void MeshRenderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
    materials_.items = std::move(materials);
    instances_.clear();
}

Material& MeshRenderer::material(size_t slot) {
    if (materials_.items.size() <= slot) materials_.items.resize(slot + 1);
    if (instances_.size() <= slot) instances_.resize(slot + 1);
    auto& own = instances_[slot];
    // A private copy counts only while the slot still points at it. Read can refill the slots
    // without touching instances_, and the comparison then leads to a fresh clone of the new
    // material instead of returning the stale one.
    if (!own || materials_.items[slot].get() != own.get()) {
        const Material* source = materials_.items[slot].get();
        own = (source ? *source : Material::Default()).Clone();
        materials_.items[slot] = own.get();
    }
    return *own;
}

const Material& MeshRenderer::MaterialForSubMesh(size_t subMesh) const {
    const auto& items = materials_.items;
    if (items.empty()) return Material::Default();
    // An empty slot draws with the default material; it does not fall back to a neighbouring slot.
    const Material* m = items[std::min(subMesh, items.size() - 1)].get();
    return m ? *m : Material::Default();
}

const MeshRenderer::Placement& MeshRenderer::Place() const {
    Placement& p = placement_;
    const Transform& t = transform();
    const Mesh* mesh = mesh_.get();
    // The mesh version is compared as well as the pointer, because SetGeometry can change the
    // bounds of the same mesh object.
    if (p.transformVersion == t.Version() && p.mesh == mesh && (!mesh || p.meshVersion == mesh->version())) return p;
    p.transformVersion = t.Version();
    p.mesh = mesh;
    p.meshVersion = mesh ? mesh->version() : 0;
    p.model = t.LocalToWorld();
    if (!mesh) {
        p.center = p.model.Translation();
        p.extents = {};
    } else {
        // The box of the transformed bounds: each world axis takes the
        // absolute share of every rotated and scaled local axis.
        const Bounds& b = mesh->bounds();
        const Vec3 e = b.extents();
        const Mat4& m = p.model;
        p.center = m.MultiplyPoint3x4(b.center());
        // A unit cube turned 45 degrees about y has half extents of 0.5, so x and z become 0.707 *
        // 0.5 + 0.707 * 0.5 = 0.707 while y stays 0.5. Without the absolute values, opposite signs
        // would cancel and shrink the box.
        p.extents = {std::fabs(m(0, 0)) * e.x + std::fabs(m(0, 1)) * e.y + std::fabs(m(0, 2)) * e.z,
                     std::fabs(m(1, 0)) * e.x + std::fabs(m(1, 1)) * e.y + std::fabs(m(1, 2)) * e.z,
                     std::fabs(m(2, 0)) * e.x + std::fabs(m(2, 1)) * e.y + std::fabs(m(2, 2)) * e.z};
    }
    // Half the box's diagonal, so a sphere of this radius around the centre encloses the whole
    // box.
    p.radius = p.extents.Length();
    return p;
}

Bounds MeshRenderer::worldBounds() const {
    const Placement& p = Place();
    return {p.center - p.extents, p.center + p.extents};
}

}  // namespace engine
