// A level's look goes on with its scene and comes off with it.

#include "core/levels/level_look.h"
#include "platform/scene/world.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::RenderSettings;

void ExpectColor(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-5f);
    EXPECT_NEAR(got.g, want.g, 1e-5f);
    EXPECT_NEAR(got.b, want.b, 1e-5f);
}

TEST(LevelLook, TintsTheAmbientSetsFogAndSkyAndPutsBackWhatWasThere) {
    engine::World world;
    RenderSettings::Reset();
    RenderSettings::ambientLight = {0.1f, 0.1f, 0.1f, 1};  // as the brightness setting left it
    RenderSettings::fog.enabled = false;

    engine::GameObject* level = world.CreateObject("Level Look");
    level->SetActive(false);
    auto* look = level->AddComponent<LevelLook>();
    look->ambientTint = {1.5f, 1, 0.5f, 1};
    look->fog.color = {0.3f, 0.2f, 0.1f, 1};
    look->fog.end = 40;
    look->sky.horizon = {0.9f, 0.4f, 0.3f, 1};
    level->SetActive(true);

    ExpectColor(RenderSettings::Ambient(), {0.15f, 0.1f, 0.05f, 1});
    EXPECT_TRUE(RenderSettings::fog.enabled);
    EXPECT_FLOAT_EQ(RenderSettings::fog.end, 40);
    EXPECT_FLOAT_EQ(RenderSettings::sky.horizon.r, 0.9f);

    // The player changes the brightness in play: the level keeps its tint,
    // and the new brightness outlives the level.
    RenderSettings::ambientLight = {0.4f, 0.4f, 0.4f, 1};
    ExpectColor(RenderSettings::Ambient(), {0.6f, 0.4f, 0.2f, 1});

    level->SetActive(false);
    ExpectColor(RenderSettings::Ambient(), {0.4f, 0.4f, 0.4f, 1});
    EXPECT_FALSE(RenderSettings::fog.enabled);
    EXPECT_FLOAT_EQ(RenderSettings::sky.horizon.r, engine::SkySettings{}.horizon.r);
    RenderSettings::Reset();
}

}  // namespace
