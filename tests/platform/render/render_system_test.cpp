// What the render system hands its backend: cameras in depth order, the
// renderers each camera sees (layers, cull distances, the view), draw order,
// lights; and the null renderer of headless runs.

#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

namespace engine {
namespace {

// Keeps the frames it is given instead of drawing them.
class RecordingBackend final : public RenderBackend {
public:
    void Draw(const RenderFrame& frame) override {
        ++frames;
        // Copies the lists so that a test can read them after Step has returned. The items still
        // hold pointers to matrices and materials that live elsewhere.
        passes = frame.passes;
        items = frame.items;
        lights = frame.lights;
    }
    // Returns a fixed image of two pixels, red then blue, four bytes each. It reports failure
    // until a frame has been drawn, which the screenshot test relies on.
    bool ReadPixels(int& w, int& h, std::vector<uint8_t>& rgba) override {
        w = 2;
        h = 1;
        rgba = {255, 0, 0, 255, 0, 0, 255, 255};
        return frames > 0;
    }
    int frames = 0;
    std::vector<CameraPass> passes;
    std::vector<DrawItem> items;
    std::vector<LightData> lights;
};

class RenderSystemTest : public ::testing::Test {
protected:
    RenderSystemTest() {
        // The culling cases depend on this 16:9 shape, and the size is static, so another test may
        // have changed it.
        Screen::SetSize(1280, 720);
        auto b = std::make_unique<RecordingBackend>();
        // The pointer has to be taken before the move below. From then on the render system owns
        // the backend and the world holds the system, so the fixture just borrows both.
        backend = b.get();
        system = world.AddSystem(std::make_unique<RenderSystem>(world, std::move(b)));
    }

    Camera* MakeCamera(const char* name, float depth = 0) {
        auto* c = world.CreateObject(name)->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
    MeshRenderer* MakeRenderer(const char* name, Vec3 position, const char* mesh = "cube",
                               Ref<Material> material = nullptr) {
        GameObject* go = world.CreateObject(name);
        go->transform().SetPosition(position);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(Mesh::Load(mesh));
        // Without a material the renderer keeps an empty list and draws with the default one.
        if (material) r->SetSharedMaterial(material);
        return r;
    }
    // The names of the objects the pass draws, in order.
    std::vector<std::string> Drawn(size_t pass = 0) {
        // Runs one whole frame, so each call to Drawn both advances the world and replaces what
        // the backend recorded.
        world.Step(1.0f / 60);
        std::vector<std::string> out;
        // With no camera drawing there is no pass, and the answer is an empty list.
        if (pass >= backend->passes.size()) return out;
        const CameraPass& p = backend->passes[pass];
        // A pass owns one unbroken run of items starting at firstItem, the opaque ones first and
        // the transparent ones after them.
        for (size_t i = 0; i < p.opaqueCount + p.transparentCount; ++i) {
            const DrawItem& item = backend->items[p.firstItem + i];
            // Objects sit at distinct places, so the model matrix names them.
            for (GameObject* go : world.Objects()) {
                // Two objects with equal matrices would both be listed for one item, so tests have
                // to keep their objects apart. An object whose mesh has several submeshes is
                // listed once for each drawn part.
                if (go->transform().LocalToWorld().m == item.model->m) out.push_back(go->name());
            }
        }
        return out;
    }

    World world;
    RecordingBackend* backend = nullptr;
    RenderSystem* system = nullptr;
};

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderThenEnableOrder) {
    Camera* player = MakeCamera("player", 0);
    Camera* weapon = MakeCamera("weapon", 5);
    Camera* menu = MakeCamera("menu", -1);
    Camera* second = MakeCamera("second", 0);
    // Steps a frame and lists the cameras of its passes, so every comparison below looks at a new
    // frame.
    auto order = [&] {
        world.Step(1.0f / 60);
        std::vector<const Camera*> out;
        for (auto& p : backend->passes) out.push_back(p.camera);
        return out;
    };
    // "player" and "second" share depth 0, and "player" comes first because it was enabled first.
    EXPECT_EQ(order(), (std::vector<const Camera*>{menu, player, second, weapon}));
    player->SetEnabled(false);
    EXPECT_EQ(order(), (std::vector<const Camera*>{menu, second, weapon}));
    player->SetEnabled(true);  // enabled again: now after the other camera of its depth
    weapon->gameObject().SetActive(false);
    EXPECT_EQ(order(), (std::vector<const Camera*>{menu, second, player}));
}

struct CullCase {
    const char* name;
    int layer;
    Vec3 position;
    float scale;
    bool drawn;
};

// WithParamInterface adds the parameter to an existing fixture. TestWithParam would bring in a
// second ::testing::Test base beside the one from RenderSystemTest.
class LayerCulling : public RenderSystemTest, public ::testing::WithParamInterface<CullCase> {};

// The camera looks down +z from the origin; layer 9 is cut at 20 units,
// layer 12 is not drawn at all, the far plane is at 100.
TEST_P(LayerCulling, DrawsWhatTheCameraSees) {
    const CullCase& c = GetParam();
    Camera* cam = MakeCamera("camera");
    cam->farClipPlane = 100;
    // One entry for each of the 32 layers; 0 means no cut of its own, so the far plane decides.
    cam->layerCullDistances.assign(32, 0);
    cam->layerCullDistances[9] = 20;
    // The mask has one bit per layer: all are set here except bit 12.
    cam->cullingMask = ~(1u << 12);
    MeshRenderer* r = MakeRenderer("thing", c.position);
    r->gameObject().SetLayer(c.layer);
    // The cube has edges of length 1, so the scale is also its edge length in world units.
    r->transform().SetLocalScale(Vec3::One() * c.scale);
    // There is one renderer in the world, so an empty list means that it was culled.
    EXPECT_EQ(!Drawn().empty(), c.drawn);
}

// Culling goes by the object's extent, not its centre: with scale 12 the cube at z = 25 spans 19
// to 31 and reaches inside the cut at 20, while with scale 1 it starts at 24.5 and is dropped. The
// off-axis cube is 12 across and 16 deep, so its centre is 20 away in a straight line but its
// depth is under the cut. On layer 0 a cube at 60 is drawn, since just the far plane at 100 limits
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerCulling,
    ::testing::Values(CullCase{"default_layer_near", 0, {0, 0, 15}, 1, true},
                      CullCase{"default_layer_beyond_cut", 0, {0, 0, 60}, 1, true},
                      CullCase{"cut_layer_inside", 9, {0, 0, 15}, 1, true},
                      CullCase{"cut_layer_beyond", 9, {0, 0, 25}, 1, false},
                      CullCase{"cut_layer_reaching_in", 9, {0, 0, 25}, 12, true},
                      CullCase{"cut_layer_off_axis_depth_counts", 9, {12, 0, 16}, 1, true},
                      CullCase{"masked_layer", 12, {0, 0, 5}, 1, false},
                      CullCase{"beyond_far_plane", 0, {0, 0, 120}, 1, false},
                      CullCase{"behind_camera", 0, {0, 0, -5}, 1, false},
                      CullCase{"outside_the_sides", 0, {40, 0, 10}, 1, false},
                      CullCase{"above_the_view", 0, {0, 30, 10}, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderSystemTest, InactiveDisabledAndDestroyedRenderersAreNotDrawn) {
    MakeCamera("camera");
    MeshRenderer* a = MakeRenderer("a", {0, 0, 5});
    MeshRenderer* b = MakeRenderer("b", {0, 1, 5});
    MeshRenderer* c = MakeRenderer("c", {0, 2, 5});
    // This one is left alone, so the test cannot pass merely because nothing is drawn at all.
    MakeRenderer("d", {0, 3, 5});
    MakeRenderer("meshless", {0, 4, 5})->SetMesh(nullptr);
    a->SetEnabled(false);
    b->gameObject().SetActive(false);
    world.Destroy(&c->gameObject());
    world.Step(1.0f / 60);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"d"}));
    b->gameObject().SetActive(true);
    auto drawn = Drawn();
    // Which objects are drawn matters here, not their order, so the names are sorted before
    // comparing.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"b", "d"}));
}

// Declared ahead because ChangeCase names the fixture in its callback, while the fixture takes
// ChangeCase as its parameter.
class ChangeAfterDrawing;

// The callback runs between two frames, and drawn says whether the second frame should still
// contain the object.
struct ChangeCase {
    const char* name;
    std::function<void(ChangeAfterDrawing&)> change;
    bool drawn;
};

// A renderer drawn at (0, 0, 10) in front of the camera, under a parent at
// the origin, with a mesh of its own (a copy of the cube). Each case changes
// something once it has been drawn; the next frame draws it where it now
// stands, or not at all.
class ChangeAfterDrawing : public RenderSystemTest, public ::testing::WithParamInterface<ChangeCase> {
public:
    ChangeAfterDrawing() {
        // Layer 12 is masked from the start, so the masked_layer case just has to move the object
        // there.
        MakeCamera("camera")->cullingMask = ~(1u << 12);
        parent = &world.CreateObject("parent")->transform();
        renderer = MakeRenderer("thing", {0, 0, 10});
        renderer->transform().SetParent(parent);
        const Mesh& cube = *Mesh::Load("cube");
        // The cube from Mesh::Load is shared, so the cases that edit or destroy a mesh need a copy
        // that nothing else uses.
        own = std::make_unique<Mesh>("own", cube.vertices(), cube.indices());
        // The fixture keeps ownership through own. The mesh_destroyed case frees it while the
        // renderer is still set to it, and the next frame has to cope with that.
        renderer->SetMesh(own.get());
    }
    using RenderSystemTest::Drawn;
    // The case callbacks are not members of the fixture, so what they use has to be public, Drawn
    // included.
    Transform& thing() { return renderer->transform(); }

    Transform* parent = nullptr;
    MeshRenderer* renderer = nullptr;
    std::unique_ptr<Mesh> own;
};

TEST_P(ChangeAfterDrawing, IsSeenByTheNextFrame) {
    // The object has to be visible first; otherwise the cases that expect nothing could pass for
    // the wrong reason.
    ASSERT_EQ(Drawn(), std::vector<std::string>{"thing"});
    GetParam().change(*this);
    EXPECT_EQ(Drawn(), GetParam().drawn ? std::vector<std::string>{"thing"} : std::vector<std::string>{});
}

// Returns a moved copy with normals and texture coordinates unchanged. The mesh itself stays as it
// is until the result goes into SetGeometry.
std::vector<Vertex> Shifted(const Mesh& mesh, Vec3 by) {
    std::vector<Vertex> v = mesh.vertices();
    for (Vertex& x : v) x.position = x.position + by;
    return v;
}

using T = ChangeAfterDrawing;
// Each change reaches the object by a different route: its own transform, its parent, its layer,
// its mesh pointer or the mesh's contents. Turning the parent by 180 degrees takes the object from
// z = 10 to z = -10. Shifting the geometry by -20 has the same effect without touching a
// transform, so the old bounds must not be used again.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeAfterDrawing,
    ::testing::Values(
        ChangeCase{"moved_in_view", [](T& t) { t.thing().SetPosition({2, 1, 12}); }, true},
        ChangeCase{"moved_behind", [](T& t) { t.thing().SetPosition({0, 0, -5}); }, false},
        ChangeCase{"parent_moved_in_view", [](T& t) { t.parent->SetPosition({1, 0, 3}); }, true},
        ChangeCase{"parent_turned_away", [](T& t) { t.parent->SetEulerAngles({0, 180, 0}); }, false},
        ChangeCase{"masked_layer", [](T& t) { t.renderer->gameObject().SetLayer(12); }, false},
        ChangeCase{"moved_while_disabled",
                   [](T& t) {
                       // The move happens while the renderer is switched off, so switching it on
                       // again has to pick up the new place and not the one last drawn.
                       t.renderer->SetEnabled(false);
                       t.thing().SetPosition({-2, 0, 8});
                       t.renderer->SetEnabled(true);
                   },
                   true},
        ChangeCase{"wider_mesh_reaching_in_from_behind",
                   [](T& t) {
                       // At z = -3 the cube ends at -2.5, behind the camera. The plane is 10 units
                       // deep and spans -8 to 2, so it reaches into view. The frame drawn in
                       // between leaves the mesh as the sole change before the next one, so the
                       // bounds have to follow a new mesh even when the transform stands still.
                       t.thing().SetPosition({0, 0, -3});
                       EXPECT_EQ(t.Drawn(), std::vector<std::string>{});
                       t.renderer->SetMesh(Mesh::Load("plane"));
                   },
                   true},
        ChangeCase{"mesh_taken_away", [](T& t) { t.renderer->SetMesh(nullptr); }, false},
        ChangeCase{"mesh_destroyed", [](T& t) { t.own.reset(); }, false},
        ChangeCase{"mesh_emptied", [](T& t) { t.own->SetGeometry({}, {}); }, false},
        ChangeCase{"mesh_geometry_moved_behind",
                   [](T& t) { t.own->SetGeometry(Shifted(*t.own, {0, 0, -20}), t.own->indices()); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderSystemTest, OpaqueDrawsGroupByMaterialTransparentOnesGoBackToFront) {
    MakeCamera("camera");
    Material red(ShaderKind::Lit, "red"), blue(ShaderKind::Lit, "blue"), glass(ShaderKind::Transparent, "glass");
    // The materials are mixed in the order of creation, so neither the grouping nor the depth
    // order below can come about by chance.
    MakeRenderer("red1", {0, 0, 5}, "cube", &red);
    MakeRenderer("glassNear", {1, 0, 4}, "quad", &glass);
    MakeRenderer("blue1", {0, 1, 6}, "cube", &blue);
    MakeRenderer("glassFar", {1, 0, 30}, "quad", &glass);
    MakeRenderer("red2", {0, 2, 7}, "cube", &red);
    MakeRenderer("glassMid", {1, 0, 10}, "quad", &glass);

    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(backend->passes[0].opaqueCount, 3u);
    // The two red cubes are neighbours, so they can be one instanced draw.
    auto r1 = std::find(drawn.begin(), drawn.end(), "red1") - drawn.begin();
    auto r2 = std::find(drawn.begin(), drawn.end(), "red2") - drawn.begin();
    // The neighbours may stand in either order, and blue may come before or after the pair.
    EXPECT_EQ(std::abs(r1 - r2), 1) << drawn[0] << " " << drawn[1] << " " << drawn[2];
    // Transparent surfaces blend over what is already drawn, so the farthest goes first: depth 30,
    // then 10, then 4.
    EXPECT_EQ(std::vector<std::string>(drawn.begin() + 3, drawn.end()),
              (std::vector<std::string>{"glassFar", "glassMid", "glassNear"}));
}

TEST_F(RenderSystemTest, SubmeshesTakeTheirOwnMaterialsAndReuseTheLast) {
    MakeCamera("camera");
    std::vector<Vertex> v = {{{0, 0, 0}, {0, 0, -1}, {}}, {{0, 1, 0}, {0, 0, -1}, {}}, {{1, 0, 0}, {0, 0, -1}, {}}};
    // All three submeshes use the same three vertices; each pair gives the first index and the
    // index count.
    Mesh threeParts("parts", v, {0, 1, 2, 0, 1, 2, 0, 1, 2}, {{0, 3}, {3, 3}, {6, 3}});
    Material a(ShaderKind::Lit, "a"), b(ShaderKind::Transparent, "b");
    MeshRenderer* r = MakeRenderer("parts", {0, 0, 5});
    r->SetMesh(&threeParts);
    // Three parts but two materials: the third part has no slot of its own and takes the last one,
    // b.
    r->SetSharedMaterials({&a, &b});
    // Called for the frame it draws; the names are not needed.
    Drawn();
    ASSERT_EQ(backend->items.size(), 3u);
    EXPECT_EQ(backend->items[0].material, &a);
    EXPECT_EQ(backend->items[1].material, &b);
    EXPECT_EQ(backend->items[2].material, &b);
    // Items 1 and 2 belong to the same object and share a material, and the parts keep their
    // submesh order.
    EXPECT_EQ(backend->items[2].subMesh, 2u);
}

TEST_F(RenderSystemTest, EachCameraGetsDirectionalLightsThenTheNearestPointLights) {
    MakeCamera("camera");
    auto light = [&](const char* name, LightType type, Vec3 at) {
        GameObject* go = world.CreateObject(name);
        go->transform().SetPosition(at);
        auto* l = go->AddComponent<Light>();
        l->type = type;
        l->range = 1;
        l->intensity = 2;
        return l;
    };
    // The ten point lights stand at depths 10 to 19, from nearest to farthest.
    for (int i = 0; i < 10; ++i) light("point", LightType::Point, {0, 0, 10.0f + static_cast<float>(i)});
    light("sun", LightType::Directional, {});
    world.Step(1.0f / 60);
    // The list is cut at kMaxLights. The sun takes the first place although it was created last,
    // and point lights fill the rest.
    ASSERT_EQ(backend->lights.size(), RenderFrame::kMaxLights);
    EXPECT_EQ(backend->lights[0].type, LightType::Directional);
    // The red channel exceeds 1, so the product is handed over without clamping.
    EXPECT_EQ(backend->lights[0].color.r, 2);  // colour times intensity
    for (size_t i = 1; i < backend->lights.size(); ++i) {
        EXPECT_EQ(backend->lights[i].type, LightType::Point);
        // Slot 0 is the sun, so slot 1 holds the light at z = 10, slot 2 the one at 11 and so on.
        EXPECT_NEAR(backend->lights[i].position.z, 10.0f + static_cast<float>(i - 1), 1e-4f);
    }
}

TEST_F(RenderSystemTest, PicksUpComponentsEnabledBeforeItWasInstalled) {
    // Uses a second world, because the fixture's world already has its render system.
    World other;
    Screen::SetSize(1280, 720);
    other.CreateObject("camera")->AddComponent<Camera>();
    GameObject* cube = other.CreateObject("cube");
    cube->transform().SetPosition({0, 0, 5});
    cube->AddComponent<MeshRenderer>()->SetMesh(Mesh::Load("cube"));
    auto b = std::make_unique<RecordingBackend>();
    RecordingBackend* rec = b.get();
    // The camera and the cube were enabled before the system existed, so it could not have been
    // told about them and has to find them itself when it is added.
    other.AddSystem(std::make_unique<RenderSystem>(other, std::move(b)));
    other.Step(1.0f / 60);
    ASSERT_EQ(rec->passes.size(), 1u);
    EXPECT_EQ(rec->items.size(), 1u);
}

TEST_F(RenderSystemTest, ScreenshotsWriteTheBackendsPixels) {
    const auto file = std::filesystem::path(SHOOTER_BINARY_DIR) / "render-tests" / "shot.png";
    // Removes the file of an earlier run, which could otherwise make the checks pass without a new
    // screenshot.
    std::filesystem::remove(file);
    {
        log::Capture cap;
        // No frame has been stepped yet, so the backend's ReadPixels returns false and the capture
        // has to fail with a message.
        EXPECT_FALSE(system->CaptureScreenshot(file));
        EXPECT_TRUE(cap.Contains("no frame has been drawn yet"));
    }
    world.Step(1.0f / 60);
    ASSERT_TRUE(system->CaptureScreenshot(file));
    int w = 0, h = 0, n = 0;
    // Asks for four channels whatever the file holds, so the two pixels are 2 * 4 = 8 bytes.
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(std::vector<uint8_t>(data, data + 8), (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
    stbi_image_free(data);
}

TEST(NullRenderer, HeadlessRunsDrawNothingAndRefuseScreenshots) {
    World world;
    RenderOptions o;
    o.headless = true;
    o.width = 800;
    o.height = 600;
    RenderSystem* system = InstallRenderer(world, o);
    // A second install on the same world hands back the system already there instead of adding
    // another.
    EXPECT_EQ(InstallRenderer(world, o), system);
    EXPECT_FALSE(system->drawsFrames());
    EXPECT_EQ(system->window(), nullptr);
    // The size comes from the options even though there is no window to measure.
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    world.CreateObject("camera")->AddComponent<Camera>();
    world.Step(1.0f / 60);
    // An enabled camera exists and a frame has been stepped, yet no pass is built.
    EXPECT_TRUE(system->lastFrame().passes.empty());
    log::Capture cap;
    EXPECT_FALSE(system->CaptureScreenshot("never.png"));
    EXPECT_TRUE(cap.Contains("headless runs need offscreen rendering"));
    // Puts the static size back, since the 800 by 600 above would carry over to later tests.
    Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace engine
