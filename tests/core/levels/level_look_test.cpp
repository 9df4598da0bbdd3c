// A level's look goes on with its scene and comes off with it.

#include "core/levels/level_look.h"
#include "platform/scene/world.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::RenderSettings;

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

    EXPECT_NEAR(RenderSettings::ambientLight.r, 0.15f, 1e-5f);
    EXPECT_NEAR(RenderSettings::ambientLight.b, 0.05f, 1e-5f);
    EXPECT_TRUE(RenderSettings::fog.enabled);
    EXPECT_FLOAT_EQ(RenderSettings::fog.end, 40);
    EXPECT_FLOAT_EQ(RenderSettings::sky.horizon.r, 0.9f);

    level->SetActive(false);
    EXPECT_NEAR(RenderSettings::ambientLight.r, 0.1f, 1e-5f);
    EXPECT_FALSE(RenderSettings::fog.enabled);
    EXPECT_FLOAT_EQ(RenderSettings::sky.horizon.r, engine::SkySettings{}.horizon.r);
}

}  // namespace
