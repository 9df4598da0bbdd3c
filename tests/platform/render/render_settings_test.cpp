// The look of a scene: ambient light, fog and sky from the active scene's
// settings; additive scenes leave them alone. And the render scale's sizes.

#include "platform/log/log.h"
#include "platform/render/quality.h"
#include "platform/render/register.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class SceneLook : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(SHOOTER_TEST_DATA_DIR "/data");
        RegisterRenderTypes();
        RenderOptions o;
        // Headless, so the scene tests need no window.
        o.headless = true;
        InstallRenderer(world, o);
    }
    // RenderSettings is static and not part of the world, so without the reset one scene's look
    // would leak into the next test.
    void TearDown() override { RenderSettings::Reset(); }
    World world;
};

TEST_F(SceneLook, TheActiveSceneSetsItAndAdditiveScenesDoNot) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Foggy"));
    EXPECT_EQ(RenderSettings::ambientLight, Color(0.5f, 0.4f, 0.3f, 1));
    EXPECT_TRUE(RenderSettings::fog.enabled);  // a "fog" entry turns it on
    EXPECT_EQ(RenderSettings::fog.mode, FogMode::Exponential);
    EXPECT_FLOAT_EQ(RenderSettings::fog.density, 0.05f);

    // This is neither Foggy's colour nor the default, so a reset to either by the additive load
    // would show.
    RenderSettings::ambientLight = Color(0.09f, 0.09f, 0.09f, 1);  // the game's brightness
    auto op = SceneManager::LoadSceneAsync("Overlay");
    // The load makes progress as the world steps. The limit of ten frames keeps a load that does
    // not finish from hanging the test, and the assertion below reports it.
    for (int i = 0; i < 10 && !op->isDone(); ++i) world.Step(1.0f / 60);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(RenderSettings::ambientLight, Color(0.09f, 0.09f, 0.09f, 1));
    EXPECT_TRUE(RenderSettings::fog.enabled);

    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Plain"));  // says nothing: the defaults
    // A normal load starts from the defaults, so both Foggy's fog and the colour set by hand above
    // are gone.
    EXPECT_EQ(RenderSettings::ambientLight, Color(0.2f, 0.2f, 0.2f, 1));
    EXPECT_FALSE(RenderSettings::fog.enabled);
}

TEST(RenderSettingsTest, BadEntriesAreReportedAndTheRestApplies) {
    log::Capture cap;
    // Bad and good entries are mixed on purpose: "ambient" and "mode" are refused, while "enabled"
    // and "end" beside them still apply.
    RenderSettings::ApplySceneSettings(
        Json::parse(R"({"ambient": "bright", "fog": {"enabled": false, "mode": "Thick", "end": 50}})"), "Odd");
    EXPECT_TRUE(cap.Contains("scene Odd: settings/ambient"));
    EXPECT_TRUE(cap.Contains("unknown value 'Thick'"));
    // An explicit false wins over the rule that a fog entry turns fog on.
    EXPECT_FALSE(RenderSettings::fog.enabled);
    EXPECT_EQ(RenderSettings::fog.end, 50);
    // This test has no fixture to do the reset.
    RenderSettings::Reset();
}

struct ScaleCase {
    float scale;
    int screen, expected;
};

// One third is not exact in float, so the sizes that divide evenly, such as 768 to 256, must not
// slip to 255. 1366 / 3 is 455.33 and gives 455. Half of 1 would round down to 0, but the result
// stays at 1 so that a size does not vanish.
TEST(QualityTest, ScaledSizesRoundDownLikeIntegerDivision) {
    for (ScaleCase c : {ScaleCase{1, 1920, 1920}, ScaleCase{0.5f, 1920, 960}, ScaleCase{1.0f / 3, 1920, 640},
                        ScaleCase{1.0f / 3, 1080, 360}, ScaleCase{1.0f / 3, 1366, 455}, ScaleCase{1.0f / 3, 768, 256},
                        ScaleCase{0.5f, 1, 1}}) {
        Quality::SetRenderScale(c.scale);
        EXPECT_EQ(Quality::ScaledSize(c.screen), c.expected) << c.scale << " of " << c.screen;
    }
    // The scale is static, so it goes back to full size for later tests.
    Quality::SetRenderScale(1);
}

}  // namespace
}  // namespace engine
