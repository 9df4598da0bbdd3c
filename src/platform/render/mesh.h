#pragma once
// Triangle meshes on the CPU: vertices with normal and UV, indices in
// submeshes (one material each), local bounds and a version the renderer
// uploads by. Front faces are wound clockwise seen from the front, so
// cross(b - a, c - a) points out of the face, as the physics layer expects;
// feed a MeshCollider with Positions() and indices(). UVs have v up (0 at
// the bottom of the image).

#include "platform/math/shapes.h"
#include "platform/render/gpu_handle.h"
#include "platform/scene/object.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct Bounds {
    Vec3 min, max;
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }
};

class Mesh final : public Object {
public:
    // Without submeshes, all indices form one. Bad indices are logged and
    // the mesh is left empty.
    Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices,
         std::vector<SubMesh> subMeshes = {});
    ~Mesh() override;

    // A built-in shape, any case: "cube" (1 unit, centred), "sphere"
    // (diameter 1), "capsule" and "cylinder" (diameter 1, height 2, along y),
    // "quad" (1 × 1 in x and y, facing −z) and "plane" (10 × 10 in x and z,
    // facing up); or the resource path of an OBJ model under
    // assets/Resources ("Models/Crate", ".obj" optional). Cached; absent
    // (logged once) when it is neither or the file is broken.
    static Ref<Mesh> Load(std::string_view nameOrPath);

    const std::string& name() const { return name_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }
    const Bounds& bounds() const { return bounds_; }
    std::vector<Vec3> Positions() const;

    void SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes = {});
    uint64_t version() const { return version_; }
    // Grows whenever any mesh gets its geometry, the first included: the
    // renderer keeps its renderers' bounds and looks at them all again then.
    static uint64_t geometryChanges() { return geometryChanges_.load(std::memory_order_relaxed); }
    // Distinct for every mesh made in this run: draw order groups by it.
    uint32_t id() const { return id_; }

    mutable GpuHandle gpu;

private:
    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
    uint64_t version_ = 0;
    uint32_t id_;
    static inline std::atomic<uint64_t> geometryChanges_{0};
};

}  // namespace engine
