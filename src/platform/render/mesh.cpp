/*
 * Holds triangle geometry and loads it by name. Load turns the name into a cache key, tries the
 * built-in shapes, then an OBJ file under Resources, and keeps the result for the whole run.
 * Constructor and loaders alike end in SetGeometry, which raises the version, rejects indices that
 * do not fit, and recomputes the bounds. The cache owns the loaded meshes; a mesh that dies queues
 * its GPU handle for release.
 */
#include "platform/render/mesh.h"

#include "platform/base/ascii_case.h"
#include "platform/base/read_file.h"
#include "platform/log/log.h"
#include "platform/render/obj_loader.h"
#include "platform/scene/resources.h"

#include <algorithm>
#include <optional>
#include <memory>
#include <unordered_map>

namespace engine {
namespace {

std::string_view WithoutObjExtension(std::string_view path) {
    // The size test leaves a bare ".obj" as it is instead of turning it into an empty name.
    if (path.size() > 4 && ToLower(path.substr(path.size() - 4)) == ".obj") path.remove_suffix(4);
    return path;
}

std::unique_ptr<Mesh> LoadObjResource(std::string_view stem) {
    auto file = Resources::FindFile(stem, ".obj");
    if (!file) {
        log::Error("Mesh: '{}' is neither a built-in shape nor an OBJ model under Resources", std::string(stem));
        return nullptr;
    }
    std::optional<std::string> text = ReadFile(*file);
    if (!text) {
        log::Error("Mesh: cannot read '{}'", file->string());
        return nullptr;
    }
    return LoadObj(*text, file->string(), std::string(stem));
}

}  // namespace

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices,
           std::vector<SubMesh> subMeshes)
    : name_(std::move(name)) {
    static uint32_t nextId = 0;
    id_ = ++nextId;
    SetGeometry(std::move(vertices), std::move(indices), std::move(subMeshes));
}

Mesh::~Mesh() { gpu::QueueRelease(GpuKind::Mesh, gpu); }

void Mesh::SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes) {
    ++version_;
    geometryChanges_.fetch_add(1, std::memory_order_relaxed);
    const auto bad = std::find_if(indices.begin(), indices.end(), [&](uint32_t i) { return i >= vertices.size(); });
    bool badRanges = std::any_of(subMeshes.begin(), subMeshes.end(), [&](const SubMesh& s) {
        // The sum is taken in size_t because 32 bits could wrap: a first index of 4294967293 plus
        // 6 would come out as 3 and pass the check.
        return s.indexCount % 3 != 0 || size_t{s.firstIndex} + s.indexCount > indices.size();
    });
    if (bad != indices.end() || indices.size() % 3 != 0 || badRanges) {
        log::Error("Mesh '{}': indices do not form triangles of its {} vertices; left empty", name_, vertices.size());
        vertices.clear();
        indices.clear();
        subMeshes.clear();
    }
    // This comes after the check, so a rejected mesh still has one submesh, with zero indices.
    if (subMeshes.empty()) subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    subMeshes_ = std::move(subMeshes);

    bounds_ = {};
    if (!vertices_.empty()) {
        // Starting from the first vertex instead of the origin keeps the box tight: x values
        // between 5 and 7 give 5 to 7, not 0 to 7.
        bounds_ = {vertices_[0].position, vertices_[0].position};
        for (const Vertex& v : vertices_) {
            bounds_.min = Vec3::Min(bounds_.min, v.position);
            bounds_.max = Vec3::Max(bounds_.max, v.position);
        }
    }
}

std::vector<Vec3> Mesh::Positions() const {
    std::vector<Vec3> out;
    out.reserve(vertices_.size());
    for (const Vertex& v : vertices_) out.push_back(v.position);
    return out;
}

Ref<Mesh> Mesh::Load(std::string_view nameOrPath) {
    // Failures are cached too, so a broken model is reported once.
    static std::unordered_map<std::string, std::unique_ptr<Mesh>> cache;
    const std::string_view stem = WithoutObjExtension(nameOrPath);
    std::string key = ToLower(stem);
    std::replace(key.begin(), key.end(), '\\', '/');
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    std::unique_ptr<Mesh> mesh;
    // Built-in names are matched by the lower-case key, while the file search gets the stem as the
    // caller wrote it.
    if (std::optional<ShapeMesh> shape = BuiltinShape(key)) {
        mesh = std::make_unique<Mesh>(key, std::move(shape->vertices), std::move(shape->indices));
    } else {
        mesh = LoadObjResource(stem);
    }
    Mesh* raw = mesh.get();
    cache[key] = std::move(mesh);
    return raw;
}

}  // namespace engine
