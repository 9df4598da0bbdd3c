/*
 * Checks that a ResourceContainer keeps one spawned instance through Show, Hide and Spawn, and
 * makes another only after Destroy. The fixture points Resources at the test content and supplies
 * two possible parents, so a reused instance, which stays under the first, can be told from a new
 * one.
 */
#include "core/resource_container.h"

#include "platform/log/log.h"
#include "platform/scene/world.h"

#include <gtest/gtest.h>

namespace {

struct ResourceContainerTest : ::testing::Test {
    ResourceContainerTest() {
        engine::log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(std::string(SHOOTER_TEST_DATA_DIR) + "/content");
    }
    engine::World world;
    engine::GameObject* first = world.CreateObject("First");
    engine::GameObject* second = world.CreateObject("Second");
};

TEST_F(ResourceContainerTest, ShowHideDestroy) {
    ResourceContainer<engine::GameObject> panel("Prefabs/Panel");
    panel.Show(&first->transform());
    engine::Ref<engine::GameObject> instance = panel.SpawnedObject;
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->transform().parent(), &first->transform());
    panel.Hide();
    EXPECT_FALSE(instance->activeSelf());
    panel.Show(&second->transform());  // same instance, old parent
    EXPECT_EQ(panel.SpawnedObject.get(), instance.get());
    EXPECT_TRUE(instance->activeSelf());
    EXPECT_EQ(instance->transform().parent(), &first->transform());
    EXPECT_EQ(panel.Spawn(&second->transform()).get(), instance.get());

    panel.Destroy();
    // The world steps once before the reference is expected to read as empty, which is what makes
    // the next Show spawn again.
    world.Step(0.1f);
    EXPECT_FALSE(panel.SpawnedObject);
    panel.Show(&second->transform());  // a new one under the new parent
    ASSERT_TRUE(panel.SpawnedObject);
    EXPECT_NE(panel.SpawnedObject.get(), instance.get());
    EXPECT_EQ(panel.SpawnedObject->transform().parent(), &second->transform());
}

TEST_F(ResourceContainerTest, EmptyOrMissingPathsSpawnNothing) {
    ResourceContainer<engine::GameObject> none("");
    EXPECT_FALSE(none.Spawn(nullptr));
    // isInit tells the two failures apart: an empty path leaves it false, while a path that names
    // no template still sets it.
    EXPECT_FALSE(none.isInit);
    ResourceContainer<engine::GameObject> missing("Prefabs/Nope");
    EXPECT_FALSE(missing.Spawn(nullptr));
    EXPECT_TRUE(missing.isInit);
}

}  // namespace
