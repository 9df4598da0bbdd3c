/*
 * Checks how a pool spawns, reuses, warms, releases and deletes instances of a template, and how
 * the pool manager sets up its pools. The fixture points the resources at the test content, then
 * builds a world, a parent object and a pool that places its instances under that parent. Delayed
 * releases are tested by stepping the world in tenths of a second.
 */
#include "pools/pool_manager.h"

#include "core/component_tools.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Content comes first: the members below load from it.
struct Content {
    Content() {
        log::SetConsoleEnabled(false);
        Resources::SetRoot(std::string(SHOOTER_TEST_DATA_DIR) + "/content");
    }
};

struct PoolTest : ::testing::Test, Content {
    PoolTest() { world.CreateObject("Tools")->AddComponent<ComponentTools>(); }
    World world;
    GameObject* parent = world.CreateObject("Pooled");
    // Needs `parent`, which needs `world`, so these members must keep their order.
    Pool pool{parent};
    Ref<Prefab> spark = Resources::Load("Prefabs/Spark");
    void Run(float seconds) {
        // The small margin keeps float rounding from adding a step: Run(0.2f) takes two steps of
        // 0.1, not three.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) world.Step(0.1f);
    }
};

TEST_F(PoolTest, ReusesFreeInstancesInCreationOrder) {
    GameObject* a = pool.Spawn(spark, {1, 0, 0}, Quat::Identity());
    GameObject* b = pool.Spawn(spark, {2, 0, 0}, Quat::Identity());
    ASSERT_NE(a, b);
    EXPECT_EQ(a->transform().parent(), &parent->transform());
    // Released b first, then a, yet a comes back first: reuse follows creation order, not release
    // order.
    pool.Release(b);
    pool.Release(a);
    EXPECT_EQ(pool.Spawn(spark, {5, 0, 0}, Quat::Identity()), a);
    EXPECT_EQ(a->transform().position(), (Vec3{5, 0, 0}));
    EXPECT_EQ(pool.Spawn(spark, {}, {}), b);
    EXPECT_EQ(pool.Instances(spark).size(), 2u);
    EXPECT_EQ(pool.Spawn(spark)->transform().position(), (Vec3{1, 2, 3}));  // the template's own pose
}

TEST_F(PoolTest, WarmOnlyForUnknownTemplates) {
    GameObject* w = pool.Warm(spark);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->activeSelf());
    // The template already has an instance, so a second Warm makes nothing and returns null.
    EXPECT_EQ(pool.Warm(spark), nullptr);
    EXPECT_EQ(pool.Instances(spark).size(), 1u);
    EXPECT_EQ(pool.Spawn(spark, {}, {}), w);
}

TEST_F(PoolTest, DeleteGroupAndDeleteAll) {
    Ref<GameObject> a = pool.Spawn(spark, {}, {}), b = pool.Spawn(spark, {}, {}), c = pool.Spawn(spark, {}, {});
    pool.DeleteGroup(spark);
    world.Step(0.1f);
    EXPECT_FALSE(a || b || c);
    // DeleteGroup empties the template's list but the pool still knows the template; DeleteAll
    // forgets the template as well.
    EXPECT_TRUE(pool.ContainsPrefab(spark));
    EXPECT_TRUE(pool.Instances(spark).empty());
    pool.Spawn(spark, {}, {});
    pool.DeleteAll();
    EXPECT_FALSE(pool.ContainsPrefab(spark));
}

TEST_F(PoolTest, DelayedReleaseAndForeignObjects) {
    GameObject* a = pool.Spawn(spark, {}, {});
    pool.Release(a, 2.0f);
    // 1.9 seconds is short of the delay of 2, and the further 0.2 passes it at 2.1.
    Run(1.9f);
    EXPECT_TRUE(a->activeSelf());
    Run(0.2f);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.Spawn(spark, {}, {}), a);  // reused, not duplicated

    Ref<GameObject> gone = pool.Spawn(spark, {}, {});
    pool.Release(gone.get(), 1.0f);
    pool.DeleteAll();
    Run(1.5f);  // the object vanished meanwhile: nothing happens
    EXPECT_FALSE(gone);

    GameObject* stranger = world.CreateObject("Stranger");
    // The pool did not spawn this object, so neither the immediate nor the delayed release may
    // switch it off.
    pool.Release(stranger);
    pool.Release(stranger, 0.1f);
    Run(0.3f);
    EXPECT_TRUE(stranger->activeSelf());
}

TEST(PoolManagerTest, MakesItsPoolsUnderTheirParents) {
    log::SetConsoleEnabled(false);
    World world;
    GameObject* ui = world.CreateObject("UiRoot");
    auto* go = world.CreateObject("Pools");
    // Kept inactive until UiPoolParent is set, so the manager wakes with its parent already in
    // place.
    go->SetActive(false);
    auto* pm = go->AddComponent<PoolManager>();
    pm->UiPoolParent = ui;
    go->SetActive(true);
    ASSERT_TRUE(pm->PoolUi && pm->PoolUiZero && pm->PoolDefault);
    EXPECT_EQ(PoolManager::Instance().get(), pm);
}

}  // namespace
