#pragma once
// The renderer as the world sees it. Each frame, in the render phase, it
// draws every enabled camera in depth order into the 3D image (at the
// render scale), scales that up to the screen and draws the UI batch the UI
// submitted this frame on top. Headless runs have no backend: nothing is
// built or drawn, and game logic runs exactly as with a window.
//
// The runtime installs it (InstallRenderer), forwards window resizes to
// window()->OnResize, and paces frames with Quality::targetFrameRate().

#include "platform/render/frame_builder.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_frame.h"
#include "platform/render/ui_batch.h"
#include "platform/scene/world.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class Window;

struct RenderOptions {
    bool headless = false;   // no window: the null renderer, unless offscreen
    bool offscreen = false;  // draw into an invisible surface (screenshots of headless runs)
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool fullscreen = false;
    std::string title = "Shooter";
};

class RenderSystem final : public System {
public:
    // Without a backend nothing is drawn. Picks up the cameras, renderers
    // and lights already enabled in `world`.
    RenderSystem(World& world, std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;

    void Render() override;
    void OnSceneLoaded(Scene& scene) override;

    // The UI's quads for this frame, drawn over the 3D image at full
    // resolution. Not copied: `batch` must live until the frame is drawn (the
    // UI system's own batch lives as long as the world).
    void SubmitUi(const UiBatch& batch);
    // Writes the last drawn frame as PNG; false (logged) without a backend,
    // before the first frame, or when the file cannot be written.
    bool CaptureScreenshot(const std::filesystem::path& file);

    bool drawsFrames() const { return backend_ != nullptr; }
    Window* window() { return backend_ ? backend_->window() : nullptr; }
    // The frame drawn last (empty with the null renderer).
    const RenderFrame& lastFrame() const { return frame_; }
    // The enabled cameras in drawing order.
    std::vector<Camera*> CamerasInOrder() const;
    // Enabled cameras on active objects, in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }

    // Enabled components report here.
    void Track(Camera* c);
    void Untrack(Camera* c);
    void Track(MeshRenderer* r);
    void Untrack(MeshRenderer* r);
    void MeshChanged(MeshRenderer* r);
    void Track(Light* l);
    void Untrack(Light* l);

private:
    template <class T>
    static void AddInOrder(std::vector<T*>& list, T* item);
    template <class T>
    static void RemoveInOrder(std::vector<T*>& list, T* item);
    // Refreshes the renderers whose transform or layer changed since the
    // last frame; all of them after a mesh got new geometry.
    void PlaceMoved();

    World& world_;
    std::unique_ptr<RenderBackend> backend_;
    std::vector<Camera*> cameras_;
    std::vector<PlacedRenderer> renderers_;  // by MeshRenderer::renderSlot_
    std::vector<Transform*> moved_;          // scratch of PlaceMoved
    uint64_t geometryChanges_ = 0;           // Mesh::geometryChanges() when last placed
    std::vector<Light*> lights_;
    FrameBuilder builder_;
    RenderFrame frame_;
    const UiBatch* ui_ = nullptr;  // submitted for the coming frame
    bool appliedVSync_;
    bool drewFrame_ = false;
};

// Adds the renderer to `world` (once; a second call returns the first):
// a window, an offscreen surface or the null renderer, per the options.
// When no GL context can be made, it logs why and falls back to the null
// renderer so the game still runs.
RenderSystem* InstallRenderer(World& world, const RenderOptions& options);

}  // namespace engine
