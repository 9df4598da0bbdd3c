// The RenderCheck scene drawn offscreen through the real components and the
// GL renderer. Each picture is saved under <build>/visual for a person to
// look at; the tests check a few pixels whose colour is known, loosely, at
// places found by projecting points of the scene's objects, and compare an
// effect's picture with the clean one where it must and must not draw.

#include "platform/render/camera.h"
#include "platform/render/post_effects.h"
#include "platform/render/quality.h"
#include "platform/render/register.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/register.h"
#include "platform/ui/ui_system.h"
#include "platform/render/texture.h"
#include "platform/render/ui_batch.h"
#include "platform/scene/resources.h"

#include "picture.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

using visualtest::Picture;
using visualtest::Region;
using visualtest::Rgb;

class RenderCheck : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(SHOOTER_ASSETS_DIR);
        RegisterRenderTypes();
        RegisterUiTypes();
        RenderOptions o;
        o.headless = true;
        o.offscreen = true;
        o.width = 1280;
        o.height = 720;
        renderer = InstallRenderer(world, o);
        ASSERT_TRUE(renderer->drawsFrames()) << "no offscreen GL context";
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("RenderCheck"));
        // The scene's UI panel sleeps unless a test asks for it.
        GameObject::Find("Check UI")->SetActive(false);
    }
    void ShowUiPanel() {
        UiSystem* uiSystem = InstallUi(world);
        uiSystem->SetSink([this](const UiBatch& b) { renderer->SubmitUi(b); });
        for (GameObject* go : world.Objects()) {
            if (go->name() == "Check UI") go->SetActive(true);
        }
    }
    void TearDown() override { Quality::SetRenderScale(1); }

    // Draws a few frames, saves the picture and reads it back.
    void Shoot(const std::string& name) {
        for (int i = 0; i < 3; ++i) {
            if (ui) renderer->SubmitUi(*ui);
            world.Step(1.0f / 60);
        }
        const auto file = std::filesystem::path(SHOOTER_BINARY_DIR) / "visual" / name;
        ASSERT_TRUE(renderer->CaptureScreenshot(file));
        picture = Picture::Load(file);
        ASSERT_EQ(picture.width, 1280);
        ASSERT_EQ(picture.height, 720);
    }

    Rgb At(int x, int y) const { return picture.At(x, y); }
    Rgb AtWorld(Vec3 world) const {
        Vec3 p = Camera::main()->WorldToScreenPoint(world);
        return At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // A point of an object, in its own space.
    Rgb AtObject(const char* object, Vec3 local) const {
        return AtWorld(GameObject::Find(object)->transform().TransformPoint(local));
    }

    World world;
    RenderSystem* renderer = nullptr;
    const UiBatch* ui = nullptr;
    Picture picture;  // the last one shot
};

TEST_F(RenderCheck, DrawsTheSceneWithKnownColours) {
    Shoot("render-check.png");

    // The cube is red, and the face turned to the light is the brighter one.
    const Rgb lit = AtObject("Red Cube", {-0.5f, 0, 0});
    const Rgb shaded = AtObject("Red Cube", {0, 0, -0.5f});
    EXPECT_GT(lit.r, 150) << lit;
    EXPECT_LT(lit.g, 60) << lit;
    EXPECT_LT(lit.b, 60) << lit;
    EXPECT_GT(shaded.r, 90) << shaded;
    EXPECT_GT(lit.r, shaded.r + 20) << lit << " vs " << shaded;

    // The glass quad is blue with the sky showing through.
    const Rgb glass = AtObject("Glass Quad", {0, 0.3f, 0});
    EXPECT_GT(glass.b, 200) << glass;
    EXPECT_GT(glass.b, glass.r + 80) << glass;
    EXPECT_GT(glass.g, 75) << glass;  // the material alone has 64

    // The floor's checker: neighbouring cells, half a unit apart, differ.
    const Rgb cellA = AtWorld({-2.25f, 0, -2.25f});
    const Rgb cellB = AtWorld({-1.75f, 0, -2.25f});
    EXPECT_GT(std::abs(cellA.Luma() - cellB.Luma()), 80) << cellA << " vs " << cellB;

    // The sky at the top, bluish.
    const Rgb sky = At(640, 10);
    EXPECT_GT(sky.b, sky.r + 40) << sky;
}

TEST_F(RenderCheck, UiPanelWithButtonSliderAndCjkLabel) {
    ShowUiPanel();
    Shoot("render-check-panel.png");
    Rgb panel = At(30, 360);
    EXPECT_LT(panel.r, 60) << panel;
    EXPECT_LT(panel.g, 70) << panel;
    EXPECT_GT(panel.b, 50) << panel;
    Rgb button = At(90, 70);  // left of its label
    EXPECT_GT(button.b, 180) << button;
    EXPECT_LT(button.r, 80) << button;
    // The slider's fill (green) left of its handle, its background right of it.
    bool green = false;
    for (int x = 120; x < 200 && !green; ++x) {
        Rgb c = At(x, 213);
        green = c.g > 150 && c.r < 100 && c.b < 100;
    }
    EXPECT_TRUE(green);
    // The CJK caption draws yellow glyph pixels along the bottom of the panel.
    int yellow = 0;
    for (int y = 600; y < 690; ++y) {
        for (int x = 20; x < 400; ++x) {
            Rgb c = At(x, y);
            if (c.r > 180 && c.g > 180 && c.b < 120) ++yellow;
        }
    }
    EXPECT_GT(yellow, 150);
}

TEST_F(RenderCheck, LowQualityScalesASmallerImageUp) {
    Quality::SetRenderScale(1.0f / 3);
    Shoot("render-check-low.png");
    const Rgb lit = AtObject("Red Cube", {-0.5f, 0, 0});
    EXPECT_GT(lit.r, 150) << lit;
    EXPECT_LT(lit.g, 60) << lit;
    EXPECT_EQ(renderer->lastFrame().sceneWidth, 426);
    EXPECT_EQ(renderer->lastFrame().sceneHeight, 240);
}

TEST_F(RenderCheck, ColourCorrectionOnTheCameraGreysTheImage) {
    auto* fx = Camera::main()->gameObject().AddComponent<PostEffects>();
    fx->colorCorrection.enabled = true;
    fx->colorCorrection.saturation = 0;
    Shoot("render-check-grey.png");
    const Rgb cube = AtObject("Red Cube", {-0.5f, 0, 0});
    EXPECT_NEAR(cube.r, cube.g, 3) << cube;
    EXPECT_NEAR(cube.g, cube.b, 3) << cube;
}

TEST_F(RenderCheck, GlitchOnTheCameraBreaksUpTheSceneButNotTheUiOverIt) {
    ShowUiPanel();
    Shoot("render-check-clean.png");
    const Picture clean = picture;
    auto* fx = Camera::main()->gameObject().AddComponent<PostEffects>();
    fx->glitch = {true, 0.3f, 0.8f, 0.3f};
    Shoot("render-check-glitch.png");  // rows and blocks displaced, the colours apart

    // The camera's image right of the panel, from the horizon down: the
    // checker's edges smear and jump all over it.
    const Region scene{430, 260, 1280, 720};
    EXPECT_GT(picture.Differing(clean, scene), scene.Area() / 10);
    // The panel's opaque button is drawn after the effect, untouched by it.
    const Region button{80, 60, 340, 130};
    EXPECT_EQ(picture.Differing(clean, button), 0);
}

TEST_F(RenderCheck, UiDrawsOverTheSceneInOrder) {
    // A panel in the left third, a second quad half over it, and glyph-like
    // coverage: white where the R8 texture is set, see-through elsewhere.
    Texture coverage(2, 1, PixelFormat::R8, {255, 0}, "coverage");
    coverage.filter = false;
    UiBatch batch;
    batch.AddRect({40, 40, 300, 200}, Color(0.1f, 0.6f, 0.2f, 1));
    batch.AddRect({240, 140, 200, 200}, Color(0.9f, 0.9f, 0.1f, 0.5f));
    batch.AddRect({60, 400, 200, 100}, Color::White(), &coverage);
    batch.AddRect({60, 560, 300, 100}, Color::Red(), nullptr, {0, 0, 1, 1}, {60, 560, 100, 100});
    ui = &batch;
    Shoot("render-check-ui.png");

    const Rgb panel = At(100, 100);
    EXPECT_LT(std::abs(panel.r - 26), 6) << panel;
    EXPECT_LT(std::abs(panel.g - 153), 6) << panel;
    const Rgb over = At(300, 200);  // half yellow over the green panel
    EXPECT_GT(over.r, 110) << over;
    EXPECT_GT(over.g, 170) << over;
    EXPECT_GT(At(100, 450).Luma(), 240);   // covered texel: white
    EXPECT_LT(At(220, 450).Luma(), 240);   // uncovered: the floor shows
    EXPECT_GT(At(120, 600).r, 240);        // inside the clip
    EXPECT_LT(At(250, 600).r, 240);        // clipped away
}

// A windowed run shows the final image in the window. Tests force SDL's
// offscreen driver, whose window surface can be read back like a real one.
TEST(WindowedRun, PresentsTheFinalImageInTheWindow) {
    World world;
    RenderOptions o;
    o.width = 320;
    o.height = 200;
    o.vsync = false;
    RenderSystem* renderer = InstallRenderer(world, o);
    ASSERT_TRUE(renderer->drawsFrames());
    ASSERT_NE(renderer->window(), nullptr);
    auto* camera = world.CreateObject("camera")->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.2f, 0.4f, 0.6f, 1);
    world.Step(1.0f / 60);

    uint8_t px[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(160, 100, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_NEAR(px[0], 51, 2);
    EXPECT_NEAR(px[1], 102, 2);
    EXPECT_NEAR(px[2], 153, 2);
}

}  // namespace
}  // namespace engine
