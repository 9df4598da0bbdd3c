#include "platform/log/log.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation_system.h"
#include "platform/nav/register.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/register.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace engine {

// Test names and failures show avoidance qualities by name.
void PrintTo(ObstacleAvoidanceType type, std::ostream* os) {
    for (auto [value, name] : EnumNames<ObstacleAvoidanceType>::values) {
        if (value == type) *os << name;
    }
}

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

TEST_F(NavTest, PathGoesRoundTheWallAndStopsShortOfWhatItCannotReach) {
    Static("Tower", {6, 2, 6}, {4, 4, 4});  // its top is walkable, but nothing climbs there
    nav->BuildFromScenes();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPath::Status::Complete);
    ASSERT_GE(path.corners.size(), 3u);  // a corner at each end of the wall's way round
    EXPECT_NEAR(path.corners.front().x, -6, 0.05f);
    EXPECT_NEAR(path.corners.back().x, 6, 0.05f);
    float widest = 0;
    for (Vec3 c : path.corners) widest = std::max(widest, std::fabs(c.z));
    EXPECT_GT(widest, 6);
    EXPECT_GT(path.Length(), 12 * 1.2f);

    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 4, 6}, path));
    EXPECT_EQ(path.status, NavMeshPath::Status::Partial);
    EXPECT_LT(path.corners.back().y, 0.5f);  // at the tower's foot

    // Corners alone are only given for a walk that gets there.
    std::vector<Vec3> corners;
    EXPECT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, corners));
    EXPECT_GE(corners.size(), 3u);
    EXPECT_FALSE(NavMesh::CalculatePath({-6, 0, 0}, {6, 4, 6}, corners));
    EXPECT_TRUE(corners.empty());

    EXPECT_FALSE(NavMesh::CalculatePath({-6, 0, 0}, {40, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPath::Status::Invalid);
    EXPECT_TRUE(path.corners.empty());
    EXPECT_EQ(path.Length(), 0);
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

TEST_F(NavTest, AnAgentArrivingAfterFramesWithNobodyWalks) {
    RunUntil(1, [] { return false; });  // the crowd is skipped while empty
    NavMeshAgent* agent = Agent({-6, 0, -8});
    ASSERT_TRUE(agent->SetDestination({6, 0, -8}));
    RunUntil(1, [] { return false; });
    EXPECT_GT(agent->transform().position().x, -5);
    EXPECT_GT(agent->velocity().Length(), 0.5f);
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

TEST_F(NavTest, RenewingTheSameDestinationKeepsThePath) {
    NavMeshAgent* agent = Agent({-6, 0, -8});
    const Vec3 goal{6, 0, -8};
    agent->SetDestination(goal);
    world.Step(1.0f / 60);
    ASSERT_TRUE(agent->hasPath());
    for (int i = 0; i < 30; ++i) {
        agent->SetDestination(goal);
        // Still known at once: the path is not thrown away and planned again.
        EXPECT_FALSE(agent->pathPending());
        EXPECT_LT(agent->remainingDistance(), 13);
        world.Step(1.0f / 60);
    }
    EXPECT_GT(agent->transform().position().x, -6 + 1);
}

// A target renewed every frame as it moves: head on toward the agent, then
// off round the wall's end and along its far side.
TEST_F(NavTest, ChasesATargetThatMoves) {
    NavMeshAgent* agent = Agent({-8, 0, -8});
    agent->SetStoppingDistance(1);
    Vec3 target{8, 0, -8};
    agent->SetDestination(target);
    world.Step(1.0f / 60);
    for (int f = 0; f < 60; ++f) {
        target.x -= 0.05f;  // 3 m/s
        agent->SetDestination(target);
        world.Step(1.0f / 60);
        // In the open the path runs straight at the target, never back to
        // where the target used to be.
        EXPECT_NEAR(agent->remainingDistance(), Vec3::Distance(agent->transform().position(), target), 0.1f)
            << "frame " << f;
        if (f > 10) {
            EXPECT_GT(agent->velocity().x, 0) << "frame " << f;
        }
    }
    for (Vec3 waypoint : {Vec3{2, 0, -8}, Vec3{2, 0, 3}}) {
        while (Vec3::Distance(target, waypoint) > 0.01f) {
            target = target + (waypoint - target) * std::min(1.0f, 0.04f / Vec3::Distance(target, waypoint));
            agent->SetDestination(target);
            world.Step(1.0f / 60);
        }
    }
    RunUntil(5, [&] { return agent->remainingDistance() <= 1 && agent->velocity().Length() < 0.05f; });
    EXPECT_GT(agent->transform().position().x, 0.5f);  // on the target's side of the wall
    // Renewing a destination it has reached, it stays where it stopped.
    const Vec3 stoppedAt = agent->transform().position();
    EXPECT_LE(Vec3::Distance(stoppedAt, target), 1.1f);
    for (int f = 0; f < 180; ++f) {
        agent->SetDestination(target);
        world.Step(1.0f / 60);
    }
    EXPECT_LT(Vec3::Distance(agent->transform().position(), stoppedAt), 0.05f);
}

// A 40 × 40 yard split by a wall (x = 0, z from -8 to 8), and a crowd of 55
// agents west of it: more than get the crowd's full update in one frame, so
// they take turns.
struct Yard {
    Yard() {
        InstallPhysics(world);
        Static({0, -0.5f, 0}, {40, 1, 40});
        Static({0, 1, 0}, {1, 2, 16});
        nav->BuildFromScenes();
        for (int column = 0; column < 5; ++column) {
            for (int row = 0; row < 11; ++row) {
                GameObject* go = world.CreateObject("Agent");
                go->transform().SetPosition({-15 + 1.5f * column, 0, -9 + 1.8f * row});
                agents.push_back(go->AddComponent<NavMeshAgent>());
            }
        }
    }
    void Static(Vec3 position, Vec3 size) {
        GameObject* go = world.CreateObject("Static");
        go->transform().SetPosition(position);
        go->SetStatic(true);
        go->AddComponent<BoxCollider>()->SetSize(size);
    }
    // One frame; how near two agents are, centre to centre.
    float Step() {
        world.Step(1.0f / 60);
        float closest = 1e9f;
        for (size_t i = 0; i < agents.size(); ++i) {
            for (size_t j = i + 1; j < agents.size(); ++j) {
                Vec3 d = agents[i]->transform().position() - agents[j]->transform().position();
                closest = std::min(closest, std::sqrt(d.x * d.x + d.z * d.z));
            }
        }
        return closest;
    }
    // Each agent to its own spot east of the wall, 3 m from the next; how
    // near two came on the way.
    float Cross(ObstacleAvoidanceType quality, float seconds) {
        for (size_t i = 0; i < agents.size(); ++i) {
            agents[i]->SetObstacleAvoidanceType(quality);
            agents[i]->SetStoppingDistance(0.2f);
            agents[i]->SetDestination(Goal(i));
        }
        float closest = 1e9f;
        for (int f = 0; f < seconds * 60; ++f) closest = std::min(closest, Step());
        return closest;
    }
    Vec3 Goal(size_t i) const {
        return {8 + 2.5f * static_cast<float>(i / 11), 0, -15 + 3.0f * static_cast<float>(i % 11)};
    }
    // All after a target circling east of the wall, faster than they walk,
    // renewing their destination every 11 frames, staggered, as monsters do;
    // how near two came once they had bunched up behind it.
    float Chase(float seconds) {
        for (NavMeshAgent* a : agents) a->SetStoppingDistance(1);
        float closest = 1e9f;
        for (int f = 0; f < seconds * 60; ++f) {
            const float t = f / 60.0f;
            const Vec3 target{10 + 6 * std::cos(t * 0.8f), 0, 6 * std::sin(t * 0.8f)};
            for (size_t i = 0; i < agents.size(); ++i) {
                if ((f + static_cast<int>(i)) % 11 == 0) agents[i]->SetDestination(target);
            }
            const float now = Step();
            if (t > seconds / 2) closest = std::min(closest, now);
        }
        return closest;
    }

    World world;
    NavigationSystem* nav = InstallNavigation(world);
    std::vector<NavMeshAgent*> agents;
};

class NavCrowdAvoiding : public ::testing::TestWithParam<ObstacleAvoidanceType> {};

TEST_P(NavCrowdAvoiding, GetsRoundTheWallKeepingApart) {
    Yard yard;
    EXPECT_GT(yard.Cross(GetParam(), 40), 0.8f);
    for (size_t i = 0; i < yard.agents.size(); ++i) {
        EXPECT_LT(Vec3::Distance(yard.agents[i]->transform().position(), yard.Goal(i)), 0.5f) << "agent " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Qualities, NavCrowdAvoiding,
                         ::testing::Values(ObstacleAvoidanceType::HighQuality, ObstacleAvoidanceType::MedQuality,
                                           ObstacleAvoidanceType::LowQuality),
                         ::testing::PrintToStringParamName());

TEST(NavCrowd, WithoutAvoidanceAgentsBumpIntoEachOther) {
    Yard yard;
    EXPECT_LT(yard.Cross(ObstacleAvoidanceType::None, 20), 0.8f);
}

TEST(NavCrowd, AgentsBunchedUpInAChaseStillSeeAllTheirNeighbours) {
    Yard yard;
    EXPECT_GT(yard.Chase(30), 0.8f);
}

TEST(NavCrowd, RunsRepeatExactly) {
    auto run = [] {
        Yard yard;
        yard.Chase(10);
        std::vector<Vec3> at;
        for (NavMeshAgent* a : yard.agents) at.push_back(a->transform().position());
        return at;
    };
    EXPECT_EQ(run(), run());
}

// Far from the agent, a small move of the target drags the end of its path
// along; a move through the wall cannot, and needs a new path round it.
TEST(NavYard, ATargetThatJumpsTheWallIsReachedRoundIt) {
    Yard yard;
    NavMeshAgent* agent = yard.agents.front();
    for (NavMeshAgent* other : yard.agents) other->SetEnabled(other == agent);
    ASSERT_TRUE(agent->Warp({-19, 0, -19}));
    agent->SetStoppingDistance(1);
    agent->SetDestination({-1.1f, 0, 0});
    for (int f = 0; f < 30; ++f) yard.Step();
    const Vec3 across{1.1f, 0, 0};
    agent->SetDestination(across);
    // Round the wall's end it is some 20 m: 6 s at its 3.5 m/s, give or take
    // the turns. To the wall first and round from there would take twice that.
    int frames = 0;
    for (; frames < 60 * 20 && !(agent->remainingDistance() <= 1); ++frames) yard.Step();
    EXPECT_LT(frames, 60 * 10);
    EXPECT_LT(Vec3::Distance(agent->transform().position(), across), 1.5f);
    EXPECT_GT(agent->transform().position().x, 0.5f);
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
