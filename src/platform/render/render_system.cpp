/*
 * Turns the tracked cameras, mesh renderers and lights of a world into one RenderFrame per Render
 * call and hands it to the backend. Components enter and leave the lists through Track and
 * Untrack; PlaceMoved refreshes the placements that changed, the builder fills the frame from
 * them, and the submitted UI batch is attached last. Without a backend the lists are still kept,
 * but Render returns at once.
 */
#include "platform/render/render_system.h"

#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/post_effects.h"
#include "platform/render/quality.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"

#include <stb_image_write.h>

#include <algorithm>
#include <utility>

namespace engine {

// Picks up components enabled before the system existed, and applies the active scene's look in
// case that scene was loaded earlier. appliedVSync_ starts at the current switch, so the backend
// hears of vsync only after a later change.
RenderSystem::RenderSystem(World& world, std::unique_ptr<RenderBackend> backend)
    : world_(world), backend_(std::move(backend)), appliedVSync_(Quality::vSync()) {
    for (Camera* c : world.FindObjectsOfType<Camera>()) Track(c);
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) Track(r);
    for (Light* l : world.FindObjectsOfType<Light>()) Track(l);
    if (Scene* active = world.ActiveScene()) RenderSettings::ApplySceneSettings(active->settings(), active->name());
}

RenderSystem::~RenderSystem() {
    // Components outlive the system when it is removed first; they must not report back.
    for (Camera* c : cameras_) c->tracked_ = false;
    for (PlacedRenderer& e : renderers_) {
        e.renderer->renderSlot_ = -1;
        if (backend_) e.renderer->transform().Unwatch(TransformMirror::Render);
    }
    world_.TakeMoved(TransformMirror::Render, moved_);
    for (Light* l : lights_) l->tracked_ = false;
}

// Cameras and lights are few and keep the order they were enabled in
// (cameras of equal depth draw in that order).
template <class T>
void RenderSystem::AddInOrder(std::vector<T*>& list, T* item) {
    if (!item->tracked_) list.push_back(item);
    item->tracked_ = true;
}

template <class T>
void RenderSystem::RemoveInOrder(std::vector<T*>& list, T* item) {
    if (item->tracked_) std::erase(list, item);
    item->tracked_ = false;
}

void RenderSystem::Track(Camera* c) { AddInOrder(cameras_, c); }
void RenderSystem::Untrack(Camera* c) { RemoveInOrder(cameras_, c); }
void RenderSystem::Track(Light* l) { AddInOrder(lights_, l); }
void RenderSystem::Untrack(Light* l) { RemoveInOrder(lights_, l); }

// Renderers are many and their order does not matter (draws are sorted):
// each remembers its slot, so enabling and disabling thousands stays cheap.
// They are placed as they come and then only when the scene says they
// moved; headless runs draw nothing and keep no placements.
void RenderSystem::Track(MeshRenderer* r) {
    if (r->renderSlot_ >= 0) return;
    r->renderSlot_ = static_cast<int>(renderers_.size());
    renderers_.push_back({.renderer = r});
    // Watch, and Unwatch in Untrack and the destructor, all depend on backend_, so the calls stay
    // paired.
    if (!backend_) return;
    r->transform().Watch(TransformMirror::Render);
    renderers_.back().Refresh();
}

// Fills the gap with the last entry: removing slot 1 of 5 moves the entry in slot 4 to slot 1 and
// updates its renderSlot_. If `r` is itself the last entry, that step writes its old slot back, so
// renderSlot_ may only become -1 afterwards.
void RenderSystem::Untrack(MeshRenderer* r) {
    const int slot = r->renderSlot_;
    if (slot < 0) return;
    if (backend_) r->transform().Unwatch(TransformMirror::Render);
    renderers_[static_cast<size_t>(slot)] = renderers_.back();
    renderers_[static_cast<size_t>(slot)].renderer->renderSlot_ = slot;
    renderers_.pop_back();
    r->renderSlot_ = -1;
}

void RenderSystem::MeshChanged(MeshRenderer* r) {
    if (backend_ && r->renderSlot_ >= 0) renderers_[static_cast<size_t>(r->renderSlot_)].Refresh();
}

void RenderSystem::PlaceMoved() {
    // Taken before the geometry check, so the early return does not leave these moves pending;
    // refreshing every renderer covers them.
    world_.TakeMoved(TransformMirror::Render, moved_);
    if (const uint64_t changes = Mesh::geometryChanges(); changes != geometryChanges_) {
        geometryChanges_ = changes;
        for (PlacedRenderer& e : renderers_) e.Refresh();
        return;
    }
    for (Transform* t : moved_) {
        for (const auto& component : t->gameObject().components()) {
            auto* r = dynamic_cast<MeshRenderer*>(component.get());
            // An object can carry a renderer that is not tracked; its slot is -1 and must not be
            // used as an index.
            if (r && r->renderSlot_ >= 0) renderers_[static_cast<size_t>(r->renderSlot_)].Refresh();
        }
    }
}

std::vector<Camera*> RenderSystem::CamerasInOrder() const {
    std::vector<Camera*> out = cameras_;
    // Sorts a copy, so cameras_ keeps its enabling order. Depths 1, 0, 1 draw as second, first,
    // third.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

void RenderSystem::OnSceneLoaded(Scene& scene) {
    // Only the active scene sets the look; an additive level keeps what the game set.
    if (world_.ActiveScene() == &scene) RenderSettings::ApplySceneSettings(scene.settings(), scene.name());
}

void RenderSystem::SubmitUi(const UiBatch& batch) {
    // Without a backend Render returns before clearing ui_, so the pointer is not kept.
    if (backend_) ui_ = &batch;
}

void RenderSystem::Render() {
    if (!backend_) return;
    if (appliedVSync_ != Quality::vSync()) {
        appliedVSync_ = Quality::vSync();
        backend_->SetVSync(appliedVSync_);
    }
    frame_.Clear();
    frame_.screenWidth = Screen::width();
    frame_.screenHeight = Screen::height();
    frame_.sceneWidth = Quality::ScaledSize(frame_.screenWidth);
    frame_.sceneHeight = Quality::ScaledSize(frame_.screenHeight);
    frame_.time = static_cast<float>(world_.time().unscaledTime);
    frame_.ambient = RenderSettings::Ambient();
    frame_.fog = RenderSettings::fog;
    frame_.sky = RenderSettings::sky;
    PlaceMoved();
    builder_.Build(frame_, CamerasInOrder(), renderers_, lights_);
    // A batch serves one frame: with no new submission, the next frame has no UI. Clearing
    // frame_.ui after Draw keeps lastFrame() from exposing a batch that may be gone by then.
    frame_.ui = std::exchange(ui_, nullptr);
    backend_->Draw(frame_);
    frame_.ui = nullptr;
    drewFrame_ = true;
}

bool RenderSystem::CaptureScreenshot(const std::filesystem::path& file) {
    if (!backend_) {
        log::Error("Screenshot {}: this run draws nothing (headless runs need offscreen rendering)", file.string());
        return false;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!drewFrame_ || !backend_->ReadPixels(w, h, rgba)) {
        log::Error("Screenshot {}: no frame has been drawn yet", file.string());
        return false;
    }
    std::error_code ec;
    // A failure to create the folder is not reported here; it surfaces as the failed write below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), w, h, 4, rgba.data(), w * 4)) {
        log::Error("Screenshot {}: cannot write the file", file.string());
        return false;
    }
    log::Info("> screenshot {} ({}x{})", file.string(), w, h);
    return true;
}

RenderSystem* InstallRenderer(World& world, const RenderOptions& options) {
    if (auto* existing = world.GetSystem<RenderSystem>()) return existing;
    Quality::SetVSync(options.vsync);
    std::unique_ptr<RenderBackend> backend;
    // Headless with offscreen still gets a GL renderer, while headless alone leaves the backend
    // null without an error. In either null case the screen size comes from the options.
    if (!options.headless || options.offscreen) {
        backend = GlRenderer::Create(options);
        if (!backend) log::Error("Renderer: no OpenGL context; running without drawing");
    }
    if (!backend) Screen::SetSize(options.width, options.height);
    return world.AddSystem(std::make_unique<RenderSystem>(world, std::move(backend)));
}

}  // namespace engine
