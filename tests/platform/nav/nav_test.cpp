#include "platform/log/log.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/resources.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A 20 × 20 floor with its top at y = 0 and a wall across the middle
// (x = 0, z from -6 to 6) that agents must walk around.
class NavTest : public ::testing::Test {
protected:
    void SetUp() override {
        Static("Floor", {0, -0.5f, 0}, {20, 1, 20});
        Static("Wall", {0, 1, 0}, {1, 2, 12});
        nav->BuildFromScenes();
        ASSERT_TRUE(nav->hasNavMesh());
    }
    void Static(const char* name, Vec3 position, Vec3 size) {
        GameObject* go = world.CreateObject(name);
        go->transform().SetPosition(position);
        go->SetStatic(true);
        go->AddComponent<BoxCollider>()->SetSize(size);
    }
    NavMeshAgent* Agent(Vec3 position) {
        GameObject* go = world.CreateObject("Agent");
        go->transform().SetPosition(position);
        return go->AddComponent<NavMeshAgent>();
    }
    // Frames of 1/60 s until `done` or `seconds` pass; the frames it took.
    template <class Done>
    int RunUntil(float seconds, Done done) {
        int frames = 0;
        for (; frames < seconds * 60 && !done(); ++frames) world.Step(1.0f / 60);
        return frames;
    }

    World world;
    PhysicsSystem* physics = InstallPhysics(world);
    NavigationSystem* nav = InstallNavigation(world);
};

TEST_F(NavTest, SamplePositionFindsTheNearestMeshPointWithinReach) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({-5, 1, 3}, hit, 2));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -5, 0.01f);
    EXPECT_NEAR(hit.position.y, 0, 0.2f);
    EXPECT_NEAR(hit.distance, 1 - hit.position.y, 0.01f);

    // Inside the wall: the nearest walkable point is beside it, past the agent's radius.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 3));
    EXPECT_GE(std::fabs(hit.position.x), 0.9f);

    EXPECT_FALSE(NavMesh::SamplePosition({-5, 6, 3}, hit, 2));  // too far above
    EXPECT_FALSE(NavMesh::SamplePosition({30, 0, 0}, hit, 4));  // off the level
    EXPECT_FALSE(hit.hit);
}

TEST_F(NavTest, AgentWalksAroundTheWallAndStopsWithinItsStoppingDistance) {
    NavMeshAgent* agent = Agent({-6, 0, 0});
    agent->SetStoppingDistance(1);
    const Vec3 goal{6, 0, 0};
    ASSERT_TRUE(agent->SetDestination(goal));
    float widest = 0;
    RunUntil(20, [&] {
        widest = std::max(widest, std::fabs(agent->transform().position().z));
        return agent->remainingDistance() <= agent->stoppingDistance() && agent->velocity().Length() < 0.05f;
    });
    const Vec3 at = agent->transform().position();
    EXPECT_LE(Vec3::Distance(at, goal), 1.05f);
    EXPECT_GT(Vec3::Distance(at, goal), 0.7f);  // it braked to stop short, as asked
    EXPECT_GT(widest, 6);                       // around the wall's end, not through it
    EXPECT_TRUE(agent->hasPath());
    EXPECT_LT(agent->velocity().Length(), 0.05f);
    // It faces the way it walked: +x, give or take the final turn.
    EXPECT_GT((agent->transform().forward()).x, 0.5f);
}

TEST_F(NavTest, WarpMovesAtOnceAndOnlyOntoTheMesh) {
    NavMeshAgent* agent = Agent({-6, 0, 0});
    ASSERT_TRUE(agent->Warp({5, 3, 5}));
    EXPECT_NEAR(agent->transform().position().x, 5, 0.01f);
    EXPECT_NEAR(agent->transform().position().y, 0, 0.2f);
    world.Step(1.0f / 60);
    EXPECT_NEAR(agent->transform().position().x, 5, 0.01f);
    EXPECT_FALSE(agent->Warp({50, 0, 50}));
    EXPECT_NEAR(agent->transform().position().x, 5, 0.01f);
}

TEST_F(NavTest, StoppedAndDisabledAgentsKeepTheirPlace) {
    NavMeshAgent* agent = Agent({-6, 0, -8});
    agent->SetDestination({6, 0, -8});
    RunUntil(0.5f, [] { return false; });
    agent->SetIsStopped(true);
    RunUntil(1, [] { return false; });  // time to brake
    Vec3 stoppedAt = agent->transform().position();
    RunUntil(1, [] { return false; });
    EXPECT_LT(Vec3::Distance(agent->transform().position(), stoppedAt), 0.01f);
    EXPECT_TRUE(agent->isStopped());

    agent->SetIsStopped(false);
    RunUntil(0.5f, [] { return false; });
    EXPECT_GT(agent->transform().position().x, stoppedAt.x + 0.5f);

    agent->SetEnabled(false);
    const Vec3 disabledAt = agent->transform().position();
    RunUntil(1, [] { return false; });
    EXPECT_EQ(agent->transform().position(), disabledAt);
    log::Capture cap;
    EXPECT_FALSE(agent->SetDestination({0, 0, 8}));
    EXPECT_TRUE(cap.Contains("not active"));
}

TEST_F(NavTest, MovingTheObjectByHandMovesTheAgent) {
    NavMeshAgent* agent = Agent({-6, 0, 0});
    agent->transform().SetPosition({-6, 0, 7});
    world.Step(1.0f / 60);
    EXPECT_NEAR(agent->transform().position().z, 7, 0.05f);
    // Turning it is not moving it.
    agent->transform().SetRotation(Quat::Euler(0, 90, 0));
    world.Step(1.0f / 60);
    EXPECT_NEAR(agent->transform().position().z, 7, 0.05f);
}

TEST(NavScenes, MeshFollowsTheLoadedLevelAndItsSettings) {
    World world;
    InstallPhysics(world);
    NavigationSystem* nav = InstallNavigation(world);
    RegisterPhysicsTypes();
    RegisterNavigationTypes();
    Resources::SetRoot(std::string(SHOOTER_TEST_DATA_DIR) + "/content");

    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Menu"));
    EXPECT_FALSE(nav->hasNavMesh());
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Arena"));
    ASSERT_TRUE(nav->hasNavMesh());
    EXPECT_FLOAT_EQ(nav->settings().agentRadius, 0.4f);
    EXPECT_FLOAT_EQ(nav->settings().agentSlope, 40);

    // The agent placed in the level was enabled before the mesh existed; it
    // is on the mesh once the level has loaded. The crate is not static, so
    // the ground under it is walkable.
    auto* alien = GameObject::Find("Alien")->GetComponent<NavMeshAgent>();
    EXPECT_TRUE(alien->isOnNavMesh());
    EXPECT_EQ(alien->obstacleAvoidanceType(), ObstacleAvoidanceType::MedQuality);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({3, 0, 3}, hit, 0.5f));

    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Menu"));
    EXPECT_FALSE(nav->hasNavMesh());
    EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 3}, hit, 0.5f));
}

TEST(NavScenes, BadSettingsAreLoggedAndKeepTheirDefaults) {
    log::Capture cap;
    Json settings = Json::parse(R"({"navigation": {"agentRadius": -1, "agentSlope": 30, "agentSpeed": 2}})");
    NavMeshBuildSettings s = NavMeshBuildSettings::FromSceneSettings(settings, "Broken");
    EXPECT_FLOAT_EQ(s.agentRadius, 0.5f);
    EXPECT_FLOAT_EQ(s.agentSlope, 30);
    EXPECT_TRUE(cap.Contains("'agentRadius' should be a number"));
    EXPECT_TRUE(cap.Contains("unknown navigation setting 'agentSpeed'"));
}

}  // namespace
}  // namespace engine
