/*
 * Keeps GL objects in step with the textures and meshes that own the CPU data. A lookup reads the
 * handle stored on the resource, makes a GL object if the handle has none from this generation,
 * uploads when the version differs, and writes the new state back into the handle. CollectReleased
 * drains the handles of dead resources and recycles their mesh slots. All the GL work here, the
 * destructor's included, needs the owning context to be current.
 */
#include "platform/render/gl_resources.h"

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <cstddef>

namespace engine {

GlResources::GlResources() : generation_(gpu::NewGeneration()) {}

GlResources::~GlResources() {
    // Slots emptied by CollectReleased hold zero names and are skipped.
    for (GlMesh& m : meshes_) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vertices) glDeleteBuffers(1, &m.vertices);
        if (m.indices) glDeleteBuffers(1, &m.indices);
    }
    if (!textures_.empty()) glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
}

void GlResources::CollectReleased() {
    auto released = gpu::TakeReleases();
    for (const GpuRelease& r : released) {
        // GL names repeat between contexts: deleting an old context's texture 5 here would destroy
        // this context's own texture 5.
        if (r.handle.generation != generation_) continue;  // another context's, already gone
        if (r.kind == GpuKind::Texture) {
            GLuint name = r.handle.id;
            glDeleteTextures(1, &name);
            std::erase(textures_, name);
            repeating_.erase(name);
        } else if (r.handle.id <= meshes_.size()) {
            GlMesh& m = meshes_[r.handle.id - 1];
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vertices);
            glDeleteBuffers(1, &m.indices);
            // Zeroing the slot stops the destructor from deleting names that GL may have handed
            // out again by then. The slot itself stays, so the other meshes keep their ids.
            m = {};
            freeMeshes_.push_back(r.handle.id - 1);
        }
    }
}

GLuint GlResources::TextureFor(const Texture* texture, bool repeat) {
    const Texture& t = texture ? *texture : Texture::White();
    GpuHandle& h = t.gpu;
    if (!h.IsCurrent(generation_, t.version())) {
        // A stale version alone keeps its GL name and only replaces the contents; a new name is
        // made for a handle that is empty or from another generation.
        if (h.id == 0 || h.generation != generation_) {
            GLuint name = 0;
            glGenTextures(1, &name);
            textures_.push_back(name);
            h = {name, 0, generation_};
        }
        Upload(t, h.id);  // clamps
        h.version = t.version();
        repeating_[h.id] = false;
    }
    // Wrapping is state of the texture, not of the draw, so a texture shared by both kinds of
    // caller is switched back and forth. Draw with it before asking for the other mode. It is
    // bound here only when something changes, so callers must bind the returned name themselves.
    if (bool& wraps = repeating_[h.id]; wraps != repeat) {
        glBindTexture(GL_TEXTURE_2D, h.id);
        const GLint mode = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
        wraps = repeat;
    }
    return h.id;
}

void GlResources::Upload(const Texture& t, GLuint name) {
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are tightly packed. An R8 image 5 pixels wide has 5-byte rows, which GL's default
    // alignment of 4 would read as 8 and skew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool rgba = t.format() == PixelFormat::RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, t.width(), t.height(), 0, rgba ? GL_RGBA : GL_RED,
                 GL_UNSIGNED_BYTE, t.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLint mag = t.filter ? GL_LINEAR : GL_NEAREST;
    // GL's default minification filter expects mipmaps, so a texture without them must be given a
    // plain filter or it is incomplete. The filter and mipmap flags are read only during an
    // upload.
    GLint min = mag;
    if (t.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        min = t.filter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
}

// The reference points into meshes_, which may move when a later call adds a slot, so use it
// before asking for another mesh. Handle ids are slot + 1, leaving 0 to mean no GL mesh.
const GlMesh& GlResources::MeshFor(const Mesh& mesh) {
    GpuHandle& h = mesh.gpu;
    if (!h.IsCurrent(generation_, mesh.version()) && (h.id == 0 || h.generation != generation_)) {
        uint32_t slot;
        if (!freeMeshes_.empty()) {
            slot = freeMeshes_.back();
            freeMeshes_.pop_back();
        } else {
            slot = static_cast<uint32_t>(meshes_.size());
            meshes_.emplace_back();
        }
        GlMesh& gl = meshes_[slot];
        glGenVertexArrays(1, &gl.vao);
        glGenBuffers(1, &gl.vertices);
        glGenBuffers(1, &gl.indices);
        h = {slot + 1, 0, generation_};
    }
    GlMesh& gl = meshes_[h.id - 1];
    if (h.version != mesh.version()) {
        Upload(mesh, gl);
        h.version = mesh.version();
    }
    return gl;
}

void GlResources::Upload(const Mesh& m, GlMesh& gl) {
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices().size() * sizeof(Vertex)), m.vertices().data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound first; drawing then needs only
    // the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices().size() * sizeof(uint32_t)),
                 m.indices().data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // Divisor 1 steps these four matrix columns once per instance instead of once per vertex.
    // Their pointers are not set here.
    for (GLuint col = 0; col < 4; ++col) {
        glEnableVertexAttribArray(3 + col);
        glVertexAttribDivisor(3 + col, 1);
    }
    glBindVertexArray(0);
}

}  // namespace engine
