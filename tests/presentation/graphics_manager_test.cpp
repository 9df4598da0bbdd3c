/*
 * Checks how the graphics manager turns the quality, vsync and resolution settings into a render
 * size, a render scale and logged actions. Each test starts with fresh settings, a 1920x1080
 * screen and full scale, then creates the manager and assigns settings. Screen and quality values
 * are process-wide, so the fixture resets them before every test.
 */
#include "presentation/graphics_manager.h"

#include "fresh_settings.h"
#include "platform/log/log.h"
#include "platform/render/quality.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// FreshSettings also clears the settings' action hooks, so none from an earlier test's manager is
// called here.
struct GraphicsManagerTest : ::testing::Test, FreshSettings {
    GraphicsManagerTest() : FreshSettings(TestFolder("graphics-manager-")) {
        log::SetConsoleEnabled(false);
        Screen::SetSize(1920, 1080);
        Quality::SetRenderScale(1);
    }
    World world;
    GraphicsManager* Create() { return world.CreateObject("Graphics")->AddComponent<GraphicsManager>(); }
};

TEST_F(GraphicsManagerTest, QualityDividesTheScreenSizeSeenAtCreation) {
    struct Case {
        // The size is divided by quality + 1 and rounded: 1366 / 3 = 455.3 gives 455, 768 / 3
        // gives 256, and 1366 / 2 gives 683.
        int width, height, quality, renderWidth, renderHeight;
    } cases[] = {{1920, 1080, 2, 640, 360}, {1366, 768, 2, 455, 256}, {1366, 768, 1, 683, 384},
                 {1920, 1080, 0, 1920, 1080}};
    Settings::Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " quality " << c.quality);
        // The size must be set before Create, because the manager divides the size it saw when it
        // was made.
        Screen::SetSize(c.width, c.height);
        GraphicsManager* graphics = Create();
        Settings::Setting_Graphics.SetValue(c.quality);
        graphics->CheckGraphics();
        EXPECT_EQ(graphics->RenderWidth(), c.renderWidth);
        EXPECT_EQ(graphics->RenderHeight(), c.renderHeight);
        // What the renderer makes of the render scale.
        EXPECT_EQ(Quality::ScaledSize(c.width), c.renderWidth);
        EXPECT_EQ(Quality::ScaledSize(c.height), c.renderHeight);
    }
}

TEST_F(GraphicsManagerTest, BackToHighRestoresTheDefaultAndUnknownLevelsChangeNothing) {
    Settings::Init();
    GraphicsManager* graphics = Create();
    // Lowers the size and scale first, so that the return to quality 0 has something to restore.
    graphics->SetLowGraphics();
    Settings::Setting_Graphics.SetValue(0);
    graphics->CheckGraphics();
    EXPECT_EQ(graphics->RenderWidth(), 1920);
    EXPECT_FLOAT_EQ(Quality::renderScale(), 1);

    // Medium halves 1920x1080 to 960x540 at scale 0.5. The three unknown levels must leave exactly
    // that and log one line each.
    graphics->SetMediumGraphics();
    log::Capture cap;
    for (int unknown : {3, -1, 100}) {
        Settings::Setting_Graphics.SetValue(unknown);
        graphics->CheckGraphics();
    }
    EXPECT_EQ(graphics->RenderWidth(), 960);
    EXPECT_EQ(graphics->RenderHeight(), 540);
    EXPECT_FLOAT_EQ(Quality::renderScale(), 0.5f);
    EXPECT_EQ(cap.Count("unknown quality"), 3u);
}

TEST_F(GraphicsManagerTest, VsyncAndResolutionActionsRunOnEveryAssignment) {
    // The manager is made before Settings::Init, so its actions are in place when the defaults are
    // written.
    Create();
    log::Capture cap;
    // Turned on beforehand, so that the default of off is seen to be applied.
    Quality::SetVSync(true);
    Settings::Init();  // a first run writes the defaults through the actions
    EXPECT_FALSE(Quality::vSync());
    EXPECT_EQ(cap.Count("SetResolution -1"), 1u);

    for (int i = 0; i < 2; ++i) {
        // Switched off behind the setting's back: the second round passes only if assigning an
        // unchanged value still runs the action. The resolution is likewise logged twice.
        Quality::SetVSync(false);
        Settings::Setting_Vsync.SetValue(true);  // the same value again still applies it
        EXPECT_TRUE(Quality::vSync());
        Settings::Setting_Resolution.SetValue(2);
    }
    EXPECT_EQ(cap.Count("SetResolution 2"), 2u);
    Settings::Setting_Vsync.SetValue(false);
    EXPECT_FALSE(Quality::vSync());
}

TEST_F(GraphicsManagerTest, ScreenSizeChangesCountOnlyWithAResolutionChosen) {
    Settings::Init();
    GraphicsManager* graphics = Create();
    auto* label = world.CreateObject("Count")->AddComponent<Text>();
    graphics->ScreenSizeChangedCount_Text = label;

    world.Step(0.1f);  // the first frame sees a new size, but no resolution is chosen
    EXPECT_EQ(graphics->ScreenSizeChangedCount(), 0);

    Settings::Setting_Resolution.SetValue(1);
    Screen::SetSize(1280, 720);
    world.Step(0.1f);
    world.Step(0.1f);  // unchanged: not counted again
    EXPECT_EQ(graphics->ScreenSizeChangedCount(), 1);
    EXPECT_EQ(label->text(), "1");
    // Only the height differs from the last size, and that is enough to count as a change.
    Screen::SetSize(1280, 800);
    world.Step(0.1f);
    EXPECT_EQ(graphics->ScreenSizeChangedCount(), 2);
    EXPECT_EQ(label->text(), "2");
    // The screen is 1280 wide by now, but the default keeps the width from creation.
    EXPECT_EQ(graphics->DefaultWidth, 1920);  // taken once
}

}  // namespace
