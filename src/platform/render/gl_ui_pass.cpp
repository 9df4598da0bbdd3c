/*
 * Draws a batch of screen-space quads in order, over whatever the bound target holds. Init must
 * succeed first, as it builds the program and a vertex array that remembers the buffers and
 * layout. Each Draw expands the quads to four vertices apiece, uploads them, grows the shared
 * index buffer if needed, and then issues one call for each run of neighbouring quads with the
 * same texture and clip.
 */
#include "platform/render/gl_ui_pass.h"

#include "platform/render/gl_resources.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/texture.h"
#include "platform/render/ui_batch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// Rounds to nearest, so 0.5 becomes 128; clamping first keeps the cast from wrapping.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// The coverage flag and wrap mode follow from the texture, so comparing texture and clip is enough
// to share a draw call.
bool SameRun(const UiQuad& a, const UiQuad& b) { return a.texture == b.texture && a.clip == b.clip; }

}  // namespace

// Init can fail before these objects are made, which leaves their names at zero.
GlUiPass::~GlUiPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

bool GlUiPass::Init(std::string_view shaderVersion) {
    if (!program_.Build("ui", shaderVersion, "", shaders::kUiVertex, shaders::kUiFragment)) return false;
    screen_ = program_.Uniform("u_screen");
    texture_ = program_.Uniform("u_texture");
    coverage_ = program_.Uniform("u_coverage");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Bound while the vertex array is, so the array keeps it and Draw need not bind it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
    glBindVertexArray(0);
    return true;
}

// Fills whichever index buffer the bound vertex array holds, so vao_ must be bound before the
// call. The indices depend only on a quad's position in the batch and are reused between frames.
// Capacity at least doubles when it grows: going from 100 quads to 101 makes room for 200.
void GlUiPass::EnsureIndices(size_t quads) {
    if (quads <= indexedQuads_) return;
    indexedQuads_ = std::max(quads, indexedQuads_ * 2);
    std::vector<uint32_t> indices;
    indices.reserve(indexedQuads_ * 6);
    for (uint32_t q = 0; q < indexedQuads_; ++q) {
        uint32_t b = q * 4;
        // Two triangles share the corner 0 to 2 diagonal, so corners must run around the quad's
        // edge. Quad 1 gives 4, 5, 6, 4, 6, 7.
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

void GlUiPass::Draw(const UiBatch& batch, GlResources& resources, int width, int height) {
    const auto& quads = batch.quads();
    if (quads.empty()) return;

    vertices_.clear();
    for (const UiQuad& q : quads) {
        UiVertex v{0, 0, 0, 0, {ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b), ToByte(q.color.a)}};
        for (int c = 0; c < 4; ++c) {
            v.x = q.corners[c].x;
            v.y = q.corners[c].y;
            v.u = q.uvs[c].x;
            v.v = q.uvs[c].y;
            vertices_.push_back(v);
        }
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    EnsureIndices(quads.size());

    glUseProgram(program_.id());
    glUniform2f(screen_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(texture_, 0);
    // TextureFor may bind textures while uploading, so the unit that the sampler reads must be
    // active before the loop.
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that the target's opacity builds up: 0.5 drawn over 0.5 gives
    // 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // Only neighbours are merged, because reordering would change which quad lies on top. Textures
    // A, A, B, A under one clip take three draws.
    for (size_t first = 0; first < quads.size();) {
        const UiQuad& q = quads[first];
        size_t n = 1;
        while (first + n < quads.size() && SameRun(quads[first + n], q)) ++n;
        // A clip width of zero or less means unclipped. Otherwise the box grows outwards to whole
        // pixels: y 10.5 and height 20 cover rows 10 to 31, which on a target 600 high gives a
        // scissor y of 569 and height 21. Negative sizes are raised to 0, since GL rejects them.
        if (q.clip.w > 0) {
            // Scissor boxes count rows from the bottom.
            const int x0 = static_cast<int>(std::floor(q.clip.x)), y0 = static_cast<int>(std::floor(q.clip.y));
            const int x1 = static_cast<int>(std::ceil(q.clip.x + q.clip.w));
            const int y1 = static_cast<int>(std::ceil(q.clip.y + q.clip.h));
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, height - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, resources.TextureFor(q.texture, q.texture && q.texture->repeat));
        glUniform1i(coverage_, q.texture && q.texture->format() == PixelFormat::R8 ? 1 : 0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * 6 * sizeof(uint32_t)));
        first += n;
    }
    // The scissor test would also cut later clears and draws, so it must not stay on after the
    // last run.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace engine
