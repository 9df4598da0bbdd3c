#pragma once
// Draws a mesh with its object's transform and layer: one material per
// submesh (a submesh past the last material reuses the last one).
//
// Materials: sharedMaterial()/sharedMaterials() are the materials as
// loaded, possibly shared with other renderers (see material.h). material()
// makes this renderer's own copy on first use and keeps using it, so
// `renderer->material().SetColor("_Color", c)` changes this renderer only.
//
// Content: {"type": "MeshRenderer", "mesh": "cube" | "Models/Crate",
//           "material": <material> | "materials": [<material>, ...]}
// where a material is a resource path or an inline description.

#include "platform/math/mat4.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

#include <memory>
#include <vector>

namespace engine {

// One material or a list of them, as content gives it.
struct MaterialList {
    std::vector<Ref<Material>> items;
};

template <>
struct FieldCodec<MaterialList> {
    static void Read(MaterialList& v, const Json& j, LoadContext& ctx);
};

template <>
struct FieldCodec<Ref<Mesh>> {
    static void Read(Ref<Mesh>& v, const Json& j, LoadContext& ctx);
};

class MeshRenderer final : public Component {
public:
    const Ref<Mesh>& mesh() const { return mesh_; }
    void SetMesh(Ref<Mesh> mesh);

    // The first material, or null when there is none.
    Material* sharedMaterial() const { return materials_.items.empty() ? nullptr : materials_.items[0].get(); }
    const std::vector<Ref<Material>>& sharedMaterials() const { return materials_.items; }
    void SetSharedMaterial(Ref<Material> m);
    void SetSharedMaterials(std::vector<Ref<Material>> materials);
    // This renderer's own copy of the material in `slot`, made on first use
    // (from the default material when the slot is empty).
    Material& material(size_t slot = 0);
    // The material a submesh draws with.
    const Material& MaterialForSubMesh(size_t subMesh) const;

    // The mesh's bounds in world space; empty (at the object) without a mesh.
    Bounds worldBounds() const;

    static void Reflect(Fields<MeshRenderer>& f) {
        f("mesh", &MeshRenderer::mesh_)("material", &MeshRenderer::materials_)("materials",
                                                                               &MeshRenderer::materials_);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    friend class FrameBuilder;
    friend struct PlacedRenderer;

    // World matrix and bounds, refreshed when the transform or the mesh changed.
    struct Placement {
        Mat4 model;
        Vec3 center, extents;
        float radius = 0;
        uint64_t transformVersion = 0;
        uint64_t meshVersion = 0;
        const Mesh* mesh = nullptr;
    };
    const Placement& Place() const;

    Ref<Mesh> mesh_;
    MaterialList materials_;
    std::vector<std::unique_ptr<Material>> instances_;  // by slot; null where shared
    mutable Placement placement_;
    int renderSlot_ = -1;
};

}  // namespace engine
