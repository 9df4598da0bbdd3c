#pragma once
// GPU copies of textures and meshes for one GL context, made on first use
// and refreshed when the CPU side's version moves on. Meshes get a vertex
// array whose per-instance model matrix (locations 3 to 6) is pointed into
// the shared instance buffer at draw time.

#include "platform/render/gpu_handle.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Mesh;
class Texture;

struct GlMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
};

class GlResources {
public:
    GlResources();
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    uint32_t generation() const { return generation_; }
    // Frees what dead resources of this context left behind.
    void CollectReleased();

    // The texture's GL name, uploading it if needed (null: white), set to
    // wrap around or not: meshes always tile their textures, the UI follows
    // the texture's own flag.
    GLuint TextureFor(const Texture* texture, bool repeat);
    const GlMesh& MeshFor(const Mesh& mesh);

private:
    void Upload(const Texture& t, GLuint name);
    void Upload(const Mesh& m, GlMesh& gl);

    uint32_t generation_;
    std::vector<GlMesh> meshes_;  // by handle id - 1
    std::vector<uint32_t> freeMeshes_;
    std::vector<GLuint> textures_;  // every live texture name, freed with the context
    std::unordered_map<GLuint, bool> repeating_;  // the wrap mode each texture is set to
};

}  // namespace engine
