#pragma once
// The OpenGL ES 3.0 backend. Each camera draws into the 3D image (at the
// render scale; two colour targets sharing one depth buffer, so a camera's
// post effects can read what is there and write the other); the 3D image
// is scaled up into the final image, the UI drawn over it, and the final
// image drawn onto the window. Screenshots read the final image, so they
// work the same offscreen.

#include "platform/math/mat4.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_resources.h"
#include "platform/render/gl_ui_pass.h"
#include "platform/render/render_backend.h"
#include "platform/render/window.h"

#include <memory>
#include <vector>

namespace engine {

struct CameraPass;
class Material;
struct RenderOptions;

class GlRenderer final : public RenderBackend {
public:
    // Opens the window (or offscreen surface) and builds the shaders; null, logged, when either fails.
    static std::unique_ptr<GlRenderer> Create(const RenderOptions& options);
    ~GlRenderer() override;

    void Draw(const RenderFrame& frame) override;
    bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;
    void SetVSync(bool on) override { window_->SetVSync(on); }
    Window* window() override { return window_->offscreen() ? nullptr : window_.get(); }

private:
    // The uniforms every mesh shader variant has, looked up once.
    struct MeshProgram {
        GlProgram program;
        GLint viewProjection, texTransform, mainTex, color, emission, ambient, lightCount, lightPosition, lightColor,
            cameraPosition, fog, fogColor;
        bool Build(const char* name, const Window& w, const char* defines);
    };
    struct Target {
        GLuint fbo = 0, color = 0;
        int width = 0, height = 0;
    };

    explicit GlRenderer(std::unique_ptr<Window> window) : window_(std::move(window)) {}
    bool Init();
    void EnsureTargets(const RenderFrame& frame);
    void MakeTarget(Target& t, int width, int height, GLuint depth);
    void FreeTarget(Target& t);

    void DrawPass(const RenderFrame& frame, const CameraPass& pass);
    void DrawSky(const RenderFrame& frame, const CameraPass& pass);
    void SetPassUniforms(const RenderFrame& frame, const CameraPass& pass);
    void DrawItems(const RenderFrame& frame, const CameraPass& pass);
    void UseMaterial(const MeshProgram& p, const Material& m);
    void ApplyPostEffects(const RenderFrame& frame, const CameraPass& pass);
    void Present();
    void DrawFullScreen(const GlProgram& program, GLuint texture, GLint sampler);
    MeshProgram& ProgramFor(const Material& m);

    std::unique_ptr<Window> window_;  // first in, last out: the context outlives every GL object
    GlResources resources_;
    MeshProgram lit_, unlit_, additive_;
    GlProgram sky_, post_, copy_;
    GLint skyMatrix_ = -1, skyTop_ = -1, skyHorizon_ = -1, skyBottom_ = -1;
    GLint postImage_ = -1, postResolution_ = -1, postTime_ = -1, postGlitch_ = -1, postCorrection_ = -1,
          postTint_ = -1;
    GLint copyImage_ = -1;
    GlUiPass ui_;

    Target scene_[2];
    GLuint sceneDepth_ = 0;
    int current_ = 0;  // the scene target holding the image so far
    Target final_;
    GLuint instanceBuffer_ = 0;
    std::vector<Mat4> instances_;
    GLuint emptyVao_ = 0;  // full-screen triangles need a bound vertex array
    bool drewFrame_ = false;
    int errorsReported_ = 0;
};

}  // namespace engine
