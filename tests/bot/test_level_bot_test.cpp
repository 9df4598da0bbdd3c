// The playtest bot in the test level: from the start, through the red door
// with the red key, past the checkpoint, to the switch that opens the exit
// door, and out; and, with the red key gone, stuck at the red door and saying so.

#include "bot/bot.h"
#include "bot/level_session.h"
#include "scenario/test_room_run.h"

#include "core/game/direct_start.h"
#include "culling/culling_manager.h"
#include "monsters/monster.h"
#include "platform/scene/resources.h"
#include "platform/scene/template_builder.h"
#include "persistence/mono_unit.h"
#include "persistence/unit_editor.h"
#include "platform/nav/nav_mesh.h"

#include <algorithm>
#include <iostream>

using playtest::Bot;
using playtest::Outcome;

namespace {

struct TestLevelBot : ::testing::Test {
    TestLevelBot() {
        DirectStart::RequestNewGame(testroom::TestRoomRun::TestLevel(), 1);
        run.Frames(10);
    }
    ~TestLevelBot() override { DirectStart::Clear(); }
    bool Reached(const playtest::BotReport& r, const std::string& what) {
        return std::find(r.goalsReached.begin(), r.goalsReached.end(), what) != r.goalsReached.end();
    }
    testroom::TestRoomRun run{"", -1, {}, "MainScene"};
};

TEST_F(TestLevelBot, WalksFromTheStartToTheExitAndTheWinFollows) {
    ASSERT_TRUE(run.game().mainPlayer);
    Bot bot(engine::Engine::Current(), {.timeLimit = 120});
    const playtest::BotReport& report = bot.Play();
    EXPECT_EQ(report.outcome, Outcome::Won) << report.ToString();
    EXPECT_EQ(GameStatesManager::CurrentState(), GameStatesManager::State(GameStateId::Win));
    EXPECT_TRUE(Reached(report, "red key")) << report.ToString();
    EXPECT_TRUE(Reached(report, "switch 'DigitalSwitch'")) << report.ToString();
    EXPECT_TRUE(Reached(report, "exit")) << report.ToString();
    EXPECT_EQ(report.level, "Test Level");
    EXPECT_EQ(report.deaths, 0);
    EXPECT_EQ(report.lives, 1);
    EXPECT_TRUE(report.stuck.empty()) << report.ToString();
    EXPECT_TRUE(report.notes.empty()) << report.ToString();  // never off the mesh
    EXPECT_LT(report.seconds, 60);
    EXPECT_GT(report.seconds, 5);
    EXPECT_EQ(run.player().RedKey(), false);  // the exit takes the keys
}

// Monsters walk the mesh: it must run under both doorways and into the exit room.
TEST_F(TestLevelBot, TheMeshRunsFromTheStartThroughBothDoorwaysIntoTheExitRoom) {
    engine::NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath(run.body().position(), {21, 0, 0}, path));
    EXPECT_EQ(path.status, engine::NavMeshPath::Status::Complete);
    EXPECT_NEAR(path.corners.back().x, 21, 0.1f);
    engine::NavMeshHit hit;
    for (float doorway : {10.25f, 18.75f}) EXPECT_TRUE(engine::NavMesh::SamplePosition({doorway, 0, 0}, hit, 0.3f)) << doorway;
}

// A hidden section sleeps, but a player who looked round knows what is in it.
TEST_F(TestLevelBot, ItsMapHoldsWhatAHiddenSectionHoldsButNotWhatIsGone) {
    // The exit joins the annex, as a level that culls its last room has it; then the annex is hidden.
    CullingManager& culling = *CullingManager::Instance();
    auto annex = std::find_if(culling.CullingGroups.begin(), culling.CullingGroups.end(),
                              [](const CullingManager::CullingGroup& g) { return g.GroupName == "annex"; });
    ASSERT_NE(annex, culling.CullingGroups.end());
    annex->CullingObjects.emplace_back(engine::GameObject::Find("Exit"));
    culling.EnableGroupAndDisableOther("main");
    UnitEditor::FindById(118)->gameObject().SetActive(false);      // the red key, as if taken
    playtest::LevelMap map;
    map.Read();
    std::vector<std::string> seen;
    for (const playtest::Place& p : map.places()) {
        if (p.kind != playtest::Place::Kind::Pickup) seen.push_back(p.Label());
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "exit"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "death volume 'Acid Pool [culling:annex]'"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "red key"), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "blue key"), 1);
}

TEST_F(TestLevelBot, DiesOnceOnPurposeAndPlaysOnFromTheCheckpoint) {
    Bot bot(engine::Engine::Current(), {.timeLimit = 120, .dieOncePastCheckpoint = true});
    const playtest::BotReport& report = bot.Play();
    EXPECT_EQ(report.outcome, Outcome::Won) << report.ToString();
    EXPECT_EQ(report.deaths, 1) << report.ToString();
    EXPECT_EQ(report.lives, 2) << report.ToString();  // a new body from the checkpoint
    EXPECT_TRUE(Reached(report, "death volume 'Acid Pool [culling:annex]'")) << report.ToString();
}

TEST_F(TestLevelBot, ShootsTheMonstersItSeesWithTheWeaponsItCarries) {
    // Two crates stand in for monsters that do not fight back.
    for (int id : {10, 12}) {
        MonoUnit& crate = *UnitEditor::FindById(id);
        crate.isMonster = true;
        crate.gameObject().SetTag("Enemy");
    }
    run.player().levelMonstersAmount = run.player().remainingMonsters = 2;
    Bot bot(engine::Engine::Current(), {.timeLimit = 120});
    const playtest::BotReport& report = bot.Play();
    EXPECT_EQ(report.outcome, Outcome::Won) << report.ToString();
    EXPECT_EQ(report.kills, 2) << report.ToString();
    EXPECT_EQ(report.monsters, 2);
    EXPECT_EQ(UnitEditor::FindById(10), nullptr);
    EXPECT_EQ(UnitEditor::FindById(12), nullptr);
}

TEST_F(TestLevelBot, FightsItsWayPastMonstersThatFightBack) {
    struct Placed {
        const char* path;
        engine::Vec3 at;
        int id;
    } monsters[] = {{"Prefabs/Monsters/MonsterAlien", {4, 0, 2}, 901}, {"Prefabs/Monsters/MonsterHatcher", {14.5f, 0, -2}, 902}};
    for (const Placed& p : monsters) {
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load(p.path), p.at, engine::Quat::Identity());
        ASSERT_NE(go, nullptr) << p.path;
        Monster& m = *go->GetComponent<Monster>();
        m.Id = p.id;
        go->transform().SetPosition({p.at.x, m.NavMesh->baseOffset(), p.at.z});
        run.Frames(1);
        m.CreateUnit();
        m.EnableMonster();
    }
    Bot bot(engine::Engine::Current(), {.timeLimit = 120});
    const playtest::BotReport& report = bot.Play();
    EXPECT_EQ(report.outcome, Outcome::Won) << report.ToString();
    EXPECT_EQ(UnitEditor::FindById(901), nullptr) << report.ToString();
    EXPECT_EQ(UnitEditor::FindById(902), nullptr) << report.ToString();
    std::cout << report.ToString();
}

TEST_F(TestLevelBot, WithoutTheRedKeySaysItIsStuckAtTheRedDoor) {
    UnitEditor::FindById(118)->RemoveUnit();  // the red key
    Bot bot(engine::Engine::Current(), {.timeLimit = 120});
    const playtest::BotReport& report = bot.Play();
    EXPECT_EQ(report.outcome, Outcome::Stuck) << report.ToString();
    ASSERT_FALSE(report.stuck.empty());
    EXPECT_NE(report.stuck.back().reason.find("'RedDoor', which needs the red key"), std::string::npos)
        << report.ToString();
    EXPECT_LT(report.stuck.back().position.x, 10.25f);  // on this side of it
    EXPECT_NEAR(report.stuck.back().goalAt.x, 21, 0.5f);
}

// As a benchmark drives it: a session started like the command line, the bot attached from the first frame.
TEST(LevelSession, TheBotPlaysTheLevelItStartsIn) {
    playtest::LevelSession session(0, 1, std::filesystem::path(SHOOTER_BINARY_DIR) / "test-data" / "bot-session");
    ASSERT_TRUE(session.started());
    Bot bot(session.engine(), {.timeLimit = 120});
    int frames = 0;
    while (!bot.Done() && session.engine().Frame()) ++frames;
    EXPECT_EQ(bot.report().outcome, Outcome::Won) << bot.report().ToString();
    EXPECT_GT(frames, 60 * 5);
}

}  // namespace
