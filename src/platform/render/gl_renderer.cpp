/*
 * Draws a RenderFrame with OpenGL. The camera passes go one after another into an offscreen scene
 * image, which is then scaled into a final image of screen size, where the UI is added; unless the
 * window is offscreen, that image is copied to it and shown. Two scene targets take turns, with
 * current_ naming the one that holds the image so far, so a post effect can read one while writing
 * the other. Programs, targets and buffers live as long as the renderer, and ReadPixels returns
 * the final image of the last frame drawn.
 */
#include "platform/render/gl_renderer.h"

#include "platform/log/log.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_frame.h"
#include "platform/render/render_system.h"
#include "platform/render/ui_batch.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Depth is left out on purpose: only neighbours in the sorted list are compared, so joining them
// keeps the back-to-front order.
bool SameDraw(const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.material == b.material && a.subMesh == b.subMesh;
}

}  // namespace

// The mesh variants share one pair of sources and differ only in their defines. A uniform that a
// variant does not use gets location -1, which glUniform calls ignore, so the same setup code can
// serve all of them.
bool GlRenderer::MeshProgram::Build(const char* name, const Window& w, const char* defines) {
    if (!program.Build(name, w.shaderVersion(), defines, shaders::kMeshVertex, shaders::kMeshFragment)) return false;
    viewProjection = program.Uniform("u_viewProjection");
    texTransform = program.Uniform("u_texTransform");
    mainTex = program.Uniform("u_mainTex");
    color = program.Uniform("u_color");
    emission = program.Uniform("u_emission");
    ambient = program.Uniform("u_ambient");
    lightCount = program.Uniform("u_lightCount");
    lightPosition = program.Uniform("u_lightPosition");
    lightColor = program.Uniform("u_lightColor");
    cameraPosition = program.Uniform("u_cameraPosition");
    fog = program.Uniform("u_fog");
    fogColor = program.Uniform("u_fogColor");
    return true;
}

std::unique_ptr<GlRenderer> GlRenderer::Create(const RenderOptions& o) {
    WindowOptions wo;
    wo.title = o.title;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    wo.vsync = o.vsync;
    // Headless runs still open a window object and a context, just without showing anything.
    wo.offscreen = o.offscreen || o.headless;
    auto window = Window::Open(wo);
    if (!window) return nullptr;
    std::unique_ptr<GlRenderer> r(new GlRenderer(std::move(window)));
    // On failure the unique_ptr destroys the half-built renderer, which is why the destructor
    // tests each id before deleting it.
    if (!r->Init()) return nullptr;
    return r;
}

bool GlRenderer::Init() {
    const Window& w = *window_;
    // The chain stops at the first program that fails, and the uniform lookups below run only once
    // all of them are linked.
    if (!lit_.Build("lit", w, "#define LIT\n") || !unlit_.Build("unlit", w, "\n") ||
        !additive_.Build("additive", w, "#define ADDITIVE\n") ||
        !sky_.Build("sky", w.shaderVersion(), "", shaders::kFullscreenVertex, shaders::kSkyFragment) ||
        !post_.Build("post", w.shaderVersion(), "", shaders::kFullscreenVertex, shaders::kPostFragment) ||
        !copy_.Build("copy", w.shaderVersion(), "", shaders::kFullscreenVertex, shaders::kCopyFragment) ||
        !ui_.Init(w.shaderVersion())) {
        return false;
    }
    skyMatrix_ = sky_.Uniform("u_inverseViewRotationProjection");
    skyTop_ = sky_.Uniform("u_top");
    skyHorizon_ = sky_.Uniform("u_horizon");
    skyBottom_ = sky_.Uniform("u_bottom");
    postImage_ = post_.Uniform("u_image");
    postResolution_ = post_.Uniform("u_resolution");
    postTime_ = post_.Uniform("u_time");
    postGlitch_ = post_.Uniform("u_glitch");
    postCorrection_ = post_.Uniform("u_correction");
    postTint_ = post_.Uniform("u_tint");
    copyImage_ = copy_.Uniform("u_image");
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

// Members are destroyed after this body, so window_ still exists while these GL objects are
// deleted.
GlRenderer::~GlRenderer() {
    FreeTarget(scene_[0]);
    FreeTarget(scene_[1]);
    FreeTarget(final_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

// --- targets -------------------------------------------------------------------------------

void GlRenderer::FreeTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    t = {};
}

// Replaces the target with one of the given size; a depth of 0 means no depth attachment. An
// incomplete framebuffer is logged and drawing goes on.
void GlRenderer::MakeTarget(Target& t, int width, int height, GLuint depth) {
    FreeTarget(t);
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with only level 0 present the texture would be
    // incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::Error("Renderer: a {}x{} render target is incomplete", width, height);
    }
}

void GlRenderer::EnsureTargets(const RenderFrame& f) {
    // Both scene targets attach the same depth buffer, so depth written before a post effect is
    // still there for the next camera after the switch. Its storage is resized before the targets
    // are rebuilt around it.
    if (scene_[0].width != f.sceneWidth || scene_[0].height != f.sceneHeight) {
        if (!sceneDepth_) glGenRenderbuffers(1, &sceneDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, f.sceneWidth, f.sceneHeight);
        MakeTarget(scene_[0], f.sceneWidth, f.sceneHeight, sceneDepth_);
        MakeTarget(scene_[1], f.sceneWidth, f.sceneHeight, sceneDepth_);
    }
    if (final_.width != f.screenWidth || final_.height != f.screenHeight) {
        MakeTarget(final_, f.screenWidth, f.screenHeight, 0);
    }
}

// --- the frame -----------------------------------------------------------------------------

void GlRenderer::Draw(const RenderFrame& frame) {
    resources_.CollectReleased();
    EnsureTargets(frame);

    current_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, scene_[current_].fbo);
    glViewport(0, 0, frame.sceneWidth, frame.sceneHeight);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    // Gives a first camera that clears only depth, or nothing, a black image instead of the
    // previous frame's.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const CameraPass& pass : frame.passes) {
        DrawPass(frame, pass);
        // Runs between passes, so the effect changes what this camera and the earlier ones drew,
        // but neither later cameras nor the UI.
        if (pass.HasPostEffects()) ApplyPostEffects(frame, pass);
    }

    // Scale the 3D image up to the screen, then the UI at full resolution.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_[current_].fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, final_.fbo);
    // At equal sizes the blit is an exact copy and needs no filtering; 960x540 to 1920x1080, for
    // example, is smoothed.
    const bool scaled = frame.sceneWidth != frame.screenWidth || frame.sceneHeight != frame.screenHeight;
    glBlitFramebuffer(0, 0, frame.sceneWidth, frame.sceneHeight, 0, 0, frame.screenWidth, frame.screenHeight,
                      GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, final_.fbo);
    glViewport(0, 0, frame.screenWidth, frame.screenHeight);
    if (frame.ui) ui_.Draw(*frame.ui, resources_, frame.screenWidth, frame.screenHeight);

    if (!window_->offscreen()) Present();
    // The error is fetched in each frame, which also clears it, but only five are logged, the
    // fifth with a note that no more follow.
    if (GLenum e = glGetError(); e != GL_NO_ERROR && errorsReported_ < 5) {
        log::Error("Renderer: GL error 0x{:x} in frame{}", e, ++errorsReported_ == 5 ? " (no more reports)" : "");
    }
    drewFrame_ = true;
}

void GlRenderer::Present() {
    // Drawn rather than blitted: the window's pixel format may differ from ours.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The window may differ in size from the final image; the full-screen draw stretches the image
    // to fit.
    glViewport(0, 0, window_->width(), window_->height());
    DrawFullScreen(copy_, final_.color, copyImage_);
    window_->Swap();
}

// The caller sets the program's other uniforms beforehand; they belong to the program and survive
// the glUseProgram here. Depth test, blending and culling are left off, so code drawing afterwards
// must set what it needs.
void GlRenderer::DrawFullScreen(const GlProgram& program, GLuint texture, GLint sampler) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(program.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(sampler, 0);
    // This vertex array has no attributes, so the vertex shader has to place the three vertices by
    // itself. One must still be bound, as core profiles refuse to draw without it.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawPass(const RenderFrame& frame, const CameraPass& pass) {
    glBindFramebuffer(GL_FRAMEBUFFER, scene_[current_].fbo);
    glViewport(0, 0, frame.sceneWidth, frame.sceneHeight);
    // glClear leaves the depth buffer alone while depth writes are off, so they are switched on
    // before the clears below.
    glDepthMask(GL_TRUE);
    switch (pass.clearFlags) {
        case CameraClearFlags::Skybox:
            // Colour needs no clear, because the sky is painted over it without blending.
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(frame, pass);
            break;
        case CameraClearFlags::SolidColor: {
            const Color& c = pass.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    const size_t count = pass.opaqueCount + pass.transparentCount;
    // Returns only after the clear and the sky, which an empty view needs as well.
    if (count == 0) return;

    // One upload of every model matrix the pass draws, in drawing order.
    instances_.resize(count);
    // Matrix i belongs to item firstItem + i; DrawItems relies on this when it computes buffer
    // offsets.
    for (size_t i = 0; i < count; ++i) instances_[i] = *frame.items[pass.firstItem + i].model;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Mat4)), instances_.data(), GL_STREAM_DRAW);

    SetPassUniforms(frame, pass);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Front faces wind clockwise here, the opposite of GL's default; without this line back-face
    // culling would remove the visible sides.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    DrawItems(frame, pass);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlRenderer::DrawSky(const RenderFrame& frame, const CameraPass& pass) {
    Mat4 rotation = pass.view;
    // Elements 12 to 14 hold the translation. With them at zero the sky depends only on where the
    // camera looks, not on where it stands, and the inverse turns clip positions back into world
    // directions.
    rotation.m[12] = rotation.m[13] = rotation.m[14] = 0;
    const Mat4 inverse = (pass.projection * rotation).Inverse();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(sky_.id());
    glUniformMatrix4fv(skyMatrix_, 1, GL_FALSE, inverse.m.data());
    glUniform3f(skyTop_, frame.sky.top.r, frame.sky.top.g, frame.sky.top.b);
    glUniform3f(skyHorizon_, frame.sky.horizon.r, frame.sky.horizon.g, frame.sky.horizon.b);
    glUniform3f(skyBottom_, frame.sky.bottom.r, frame.sky.bottom.g, frame.sky.bottom.b);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void GlRenderer::SetPassUniforms(const RenderFrame& frame, const CameraPass& pass) {
    const Mat4 viewProjection = pass.projection * pass.view;
    // Sized for kMaxLights, the cap CollectLights keeps for each pass. Unused slots stay zero.
    float positions[RenderFrame::kMaxLights * 4] = {}, colors[RenderFrame::kMaxLights * 4] = {};
    for (size_t i = 0; i < pass.lightCount; ++i) {
        const LightData& l = frame.lights[pass.firstLight + i];
        const bool point = l.type == LightType::Point;
        const Vec3 p = point ? l.position : l.direction;
        float* pos = positions + i * 4;
        float* col = colors + i * 4;
        // The fourth component tells the two kinds apart: 1 with a position for a point light, 0
        // with a direction for the others.
        pos[0] = p.x, pos[1] = p.y, pos[2] = p.z, pos[3] = point ? 1.0f : 0.0f;
        col[0] = l.color.r, col[1] = l.color.g, col[2] = l.color.b, col[3] = l.range;
    }
    const FogSettings& fog = frame.fog;
    // Zero means no fog, so the modes are shifted up by one: mode value 0 is sent as 1, mode value
    // 1 as 2.
    const float fogMode = !fog.enabled ? 0.0f : 1.0f + static_cast<float>(fog.mode);
    // Uniforms are stored per program, so each mesh program needs its own copy before the items
    // switch between them.
    for (MeshProgram* p : {&lit_, &unlit_, &additive_}) {
        glUseProgram(p->program.id());
        glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, viewProjection.m.data());
        glUniform3f(p->cameraPosition, pass.position.x, pass.position.y, pass.position.z);
        glUniform3f(p->ambient, frame.ambient.r, frame.ambient.g, frame.ambient.b);
        glUniform1i(p->lightCount, static_cast<GLint>(pass.lightCount));
        glUniform4fv(p->lightPosition, RenderFrame::kMaxLights, positions);
        glUniform4fv(p->lightColor, RenderFrame::kMaxLights, colors);
        glUniform4f(p->fog, fogMode, fog.start, fog.end, fog.density);
        glUniform3f(p->fogColor, fog.color.r, fog.color.g, fog.color.b);
        glUniform1i(p->mainTex, 0);
    }
}

// Transparent materials are shaded by the lit program; what sets them apart is the blend state in
// UseMaterial.
GlRenderer::MeshProgram& GlRenderer::ProgramFor(const Material& m) {
    switch (m.shader) {
        case ShaderKind::Unlit: return unlit_;
        case ShaderKind::Additive: return additive_;
        case ShaderKind::Lit:
        case ShaderKind::Transparent: break;
    }
    return lit_;
}

// The program of p must already be in use, since glUniform calls act on the current one.
void GlRenderer::UseMaterial(const MeshProgram& p, const Material& m) {
    const Color c = m.GetColor(Material::kColor);
    const Color e = m.GetColor(Material::kEmissionColor);
    glUniform4f(p.color, c.r, c.g, c.b, c.a);
    glUniform3f(p.emission, e.r, e.g, e.b);
    glUniform4f(p.texTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                m.mainTextureOffset.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resources_.TextureFor(m.mainTexture.get(), true));
    if (m.doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    switch (m.shader) {
        case ShaderKind::Lit:
        case ShaderKind::Unlit:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case ShaderKind::Transparent:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.25
            // over 1 gives 0.25 + 0.75 = 1. With the colour factors it would be 0.0625 + 0.75,
            // about 0.81.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Tested against depth but not written to it, so that one transparent surface does not
            // hide another drawn after it.
            glDepthMask(GL_FALSE);
            break;
        case ShaderKind::Additive:
            glEnable(GL_BLEND);
            // Adds the colour weighted by its alpha and keeps the alpha already in the target.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

// Remembers the last program, material and mesh and binds only what changes between runs. Items A,
// A, B become a draw of two instances at i = 0 and a draw of one at i = 2.
void GlRenderer::DrawItems(const RenderFrame& frame, const CameraPass& pass) {
    const MeshProgram* program = nullptr;
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;
    const size_t count = pass.opaqueCount + pass.transparentCount;
    // Runs of the same mesh, submesh and material are one instanced draw.
    for (size_t i = 0; i < count;) {
        const DrawItem& item = frame.items[pass.firstItem + i];
        size_t n = 1;
        while (i + n < count && SameDraw(frame.items[pass.firstItem + i + n], item)) ++n;

        MeshProgram& p = ProgramFor(*item.material);
        if (&p != program) {
            glUseProgram(p.program.id());
            program = &p;
            // Material colours are uniforms of the program, so after a switch even the same
            // material must be set again.
            material = nullptr;
        }
        if (item.material != material) {
            UseMaterial(p, *item.material);
            material = item.material;
        }
        if (item.mesh != mesh) {
            glBindVertexArray(resources_.MeshFor(*item.mesh).vao);
            mesh = item.mesh;
        }
        // Point this run's instances at its stretch of the instance buffer.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // A mat4 attribute takes four vec4 locations, 3 to 6 here. With 64-byte matrices, item 5
        // and column 2 start at 5 * 64 + 2 * 16 = 352. The offset is moved because GL ES 3.0 has
        // no draw call with a first instance. The pointer is stored in the bound vertex array
        // along with the current array buffer, so both binds must come before it.
        for (GLuint col = 0; col < 4; ++col) {
            glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                                  reinterpret_cast<void*>(i * sizeof(Mat4) + col * 4 * sizeof(float)));
        }
        const SubMesh& s = item.mesh->subMeshes()[item.subMesh];
        // The start is a byte offset into the index buffer, not an index: firstIndex 36 becomes
        // 144.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(size_t{s.firstIndex} * sizeof(uint32_t)),
                                static_cast<GLsizei>(n));
        i += n;
    }
}

void GlRenderer::ApplyPostEffects(const RenderFrame& frame, const CameraPass& pass) {
    // From the image so far into the other target, which then holds it.
    const int source = current_;
    // Switches between 0 and 1. Sampling a texture that is also being drawn to is undefined in GL,
    // hence the second target.
    current_ = 1 - current_;
    glBindFramebuffer(GL_FRAMEBUFFER, scene_[current_].fbo);
    glViewport(0, 0, frame.sceneWidth, frame.sceneHeight);
    glUseProgram(post_.id());
    glUniform2f(postResolution_, static_cast<float>(frame.sceneWidth), static_cast<float>(frame.sceneHeight));
    glUniform1f(postTime_, frame.time);
    const GlitchEffect& g = pass.glitch;
    glUniform4f(postGlitch_, g.scanLineJitter, g.colorDrift, g.intensity, 0);
    const ColorCorrectionEffect& cc = pass.colorCorrection;
    // The last component tells the shader whether to correct colours at all, as a pass may be here
    // for its glitch alone.
    glUniform4f(postCorrection_, cc.saturation, cc.contrast, cc.brightness, cc.Active() ? 1.0f : 0.0f);
    glUniform3f(postTint_, cc.tint.r, cc.tint.g, cc.tint.b);
    DrawFullScreen(post_, scene_[source].color, postImage_);
}

// Returns false and leaves the outputs untouched until a first frame has been drawn. Otherwise
// rgba receives width * height * 4 bytes, top row first.
bool GlRenderer::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    if (!drewFrame_) return false;
    width = final_.width;
    height = final_.height;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, final_.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    // GL returns the bottom row first, so rows are copied in reverse: with height 3, output row 0
    // comes from row 2.
    for (int y = 0; y < height; ++y) {
        std::memcpy(rgba.data() + static_cast<size_t>(y) * row,
                    bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row);
    }
    // The image is opaque whatever blending left in the alpha channel.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace engine
