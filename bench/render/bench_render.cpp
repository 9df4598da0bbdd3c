// Prints key=value lines: the CPU cost of a frame of 2 000 meshes and 300 UI
// quads on the offscreen GL renderer: culling, ordering and GL command
// submission on the main thread; then of a wide level of 20 000 meshes that
// stand still, a few hundred of them in view.
//
// The GPU's work is not measured. On a machine without one, Mesa's software
// rasteriser would do that work partly on the main thread, so by default
// the run asks Mesa for its no-op driver, which accepts every command and
// draws nothing. `--with-gpu` keeps whatever driver there is.

#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/render/ui_batch.h"
#include "platform/scene/world.h"

#include <epoxy/gl.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

using namespace engine;

namespace {

constexpr int kMeshes = 2000;
constexpr int kUiQuads = 300;
constexpr int kFrames = 200;

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// A level-like crowd: four shapes, twelve materials (two of them
// transparent), a tenth of the objects turning every frame.
struct Crowd {
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<Transform*> spinning;
    std::vector<GameObject*> things;
    Camera* camera = nullptr;

    explicit Crowd(World& world) {
        GameObject* cam = world.CreateObject("camera");
        cam->transform().SetPosition({0, 8, -10});
        cam->transform().SetEulerAngles({15, 0, 0});
        camera = cam->AddComponent<Camera>();
        camera->farClipPlane = 300;
        world.CreateObject("sun")->AddComponent<Light>();
        for (int i = 0; i < 4; ++i) {
            GameObject* lamp = world.CreateObject("lamp");
            lamp->transform().SetPosition({static_cast<float>(i * 10 - 15), 3, 30});
            lamp->AddComponent<Light>()->type = LightType::Point;
        }
        for (int i = 0; i < 12; ++i) {
            auto m = std::make_unique<Material>(i < 10 ? ShaderKind::Lit : ShaderKind::Transparent);
            m->SetColor(Color(0.1f * static_cast<float>(i % 10), 0.5f, 1 - 0.08f * static_cast<float>(i), 0.6f));
            materials.push_back(std::move(m));
        }
        const char* shapes[] = {"cube", "sphere", "capsule", "cylinder"};
        for (int i = 0; i < kMeshes; ++i) {
            GameObject* go = world.CreateObject("thing");
            go->transform().SetPosition(
                {static_cast<float>(i % 50) * 1.6f - 40, 0.5f, static_cast<float>(i / 50) * 1.6f + 2});
            auto* r = go->AddComponent<MeshRenderer>();
            r->SetMesh(Mesh::Load(shapes[i % 4]));
            r->SetSharedMaterial(materials[static_cast<size_t>((i * 7) % 12)].get());
            if (i % 10 == 0) spinning.push_back(&go->transform());
            things.push_back(go);
        }
    }
    void Animate(float t) {
        for (Transform* s : spinning) s->SetEulerAngles({0, t * 90, 0});
    }

    // The crowd goes; a 140 × 140 grid of still cubes 6 m apart takes its
    // place around the camera, which now sees 100 m.
    void BecomeWideLevel(World& world) {
        for (GameObject* go : things) go->SetActive(false);
        spinning.clear();
        camera->farClipPlane = 100;
        constexpr int kSide = 140;
        for (int i = 0; i < kSide * kSide; ++i) {
            GameObject* go = world.CreateObject("still");
            go->transform().SetPosition({static_cast<float>(i % kSide - kSide / 2) * 6, 0.5f,
                                         static_cast<float>(i / kSide - kSide / 2) * 6});
            auto* r = go->AddComponent<MeshRenderer>();
            r->SetMesh(Mesh::Load("cube"));
            r->SetSharedMaterial(materials[static_cast<size_t>((i * 7) % 10)].get());
        }
    }
};

// Panels, buttons and lines of text: rectangles and glyph quads from an
// atlas page, with a clipped scroll area in the middle.
UiBatch MakeUi(const Texture& atlas) {
    UiBatch b;
    for (int i = 0; i < kUiQuads; ++i) {
        const float x = static_cast<float>((i % 30) * 40), y = static_cast<float>((i / 30) * 60);
        if (i % 3 == 0) {
            b.AddRect({x, y, 36, 50}, Color(0.2f, 0.2f, 0.3f, 0.8f));
        } else {
            UiRect clip = (i / 30 == 5) ? UiRect{0, 300, 600, 60} : UiRect{};
            b.AddRect({x + 4, y + 10, 12, 16}, Color::White(), &atlas, {0.1f, 0.1f, 0.05f, 0.06f}, clip);
        }
    }
    return b;
}

struct Result {
    double cpuMs, wallMs;
};

Result Measure(World& world, RenderSystem& renderer, Crowd& scene, const UiBatch& ui) {
    double cpu = 0, wall = 0;
    for (int f = 0; f < kFrames + 10; ++f) {
        scene.Animate(static_cast<float>(f) / 60);
        timespec w0{}, w1{};
        clock_gettime(CLOCK_MONOTONIC, &w0);
        const double c0 = ThreadCpuMs();
        renderer.SubmitUi(ui);
        world.Step(1.0f / 60);
        const double c1 = ThreadCpuMs();
        clock_gettime(CLOCK_MONOTONIC, &w1);
        if (renderer.drawsFrames()) glFinish();
        if (f < 10) continue;  // uploads and warm-up
        cpu += c1 - c0;
        wall += static_cast<double>(w1.tv_sec - w0.tv_sec) * 1e3 + static_cast<double>(w1.tv_nsec - w0.tv_nsec) * 1e-6;
    }
    return {cpu / kFrames, wall / kFrames};
}

// Draws of the same mesh and material in a row are one instanced call.
void CountDraws(const RenderFrame& frame, size_t& visible, size_t& calls) {
    for (const CameraPass& p : frame.passes) {
        for (size_t i = 0; i < p.opaqueCount + p.transparentCount; ++i) {
            const DrawItem& item = frame.items[p.firstItem + i];
            const DrawItem* prev = i ? &frame.items[p.firstItem + i - 1] : nullptr;
            if (!prev || prev->mesh != item.mesh || prev->material != item.material) ++calls;
            ++visible;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool withGpu = argc > 1 && std::string_view(argv[1]) == "--with-gpu";
    if (!withGpu) setenv("GALLIUM_NOOP", "1", 0);
    log::SetConsoleEnabled(false);
    Texture atlas(256, 256, PixelFormat::R8, std::vector<uint8_t>(256 * 256, 200), "atlas");
    const UiBatch ui = MakeUi(atlas);

    World world;
    RenderOptions o;
    o.headless = true;
    o.offscreen = true;
    o.width = 1280;
    o.height = 720;
    RenderSystem* renderer = InstallRenderer(world, o);
    if (!renderer->drawsFrames()) {
        std::fprintf(stderr, "bench_render: no offscreen GL context\n");
        return 1;
    }
    Crowd scene(world);
    const Result r = Measure(world, *renderer, scene, ui);
    size_t visible = 0, calls = 0;
    CountDraws(renderer->lastFrame(), visible, calls);
    scene.BecomeWideLevel(world);
    const Result wide = Measure(world, *renderer, scene, ui);
    size_t wideVisible = 0, wideCalls = 0;
    CountDraws(renderer->lastFrame(), wideVisible, wideCalls);

    std::printf("meshes=%d\n", kMeshes);
    std::printf("ui_quads=%d\n", kUiQuads);
    std::printf("visible_meshes=%zu\n", visible);
    std::printf("mesh_draw_calls=%zu\n", calls);
    std::printf("gpu_work=%s\n", withGpu ? "included" : "skipped");
    std::printf("cpu_ms_per_frame=%.3f\n", r.cpuMs);
    std::printf("wall_ms_per_frame=%.3f\n", r.wallMs);
    std::printf("wide_level_visible_meshes=%zu\n", wideVisible);
    std::printf("wide_level_cpu_ms_per_frame=%.3f\n", wide.cpuMs);
    return 0;
}
