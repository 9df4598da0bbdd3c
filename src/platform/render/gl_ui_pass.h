#pragma once
// Draws the UI batch over the final image: one vertex upload per frame,
// then one draw per run of quads sharing a texture and a clip rectangle.

#include "platform/render/gl_program.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GlResources;
class UiBatch;

class GlUiPass {
public:
    GlUiPass() = default;
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    bool Init(std::string_view shaderVersion);
    // Into the bound target of `width` × `height` pixels.
    void Draw(const UiBatch& batch, GlResources& resources, int width, int height);

private:
    struct UiVertex {
        float x, y, u, v;
        uint8_t rgba[4];
    };
    void EnsureIndices(size_t quads);

    GlProgram program_;
    GLint screen_ = -1, texture_ = -1, coverage_ = -1;
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    size_t indexedQuads_ = 0;
    std::vector<UiVertex> vertices_;
};

}  // namespace engine
