// The Nest's way out is sealed until its boss falls: walked into before, it
// ends nothing; walked into after, the end screen follows. The body walks by
// the W key, as a player's would.

#include "scenario/test_room_run.h"

#include "core/game/direct_start.h"
#include "core/levels/level_manager.h"
#include "culling/culling_manager.h"
#include "culling/culling_triggers.h"
#include "monsters/monster_chicken.h"
#include "platform/physics/collider.h"
#include "world/level_triggers.h"

namespace {

int LevelIndex(const std::string& name) {
    const std::vector<Level>& levels = LevelManager::Instance()->AllLevels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

struct SealedEnd : ::testing::Test {
    SealedEnd() {
        DirectStart::RequestNewGame(LevelIndex("The Nest"), 1);
        for (int i = 0; i < 120 && !(run.game().mainPlayer && run.player().Enable()); ++i) run.Frames(1);
        engine::Engine::Current().SetInputFeed([this](engine::Input& input) {
            if (walking == held) return;
            input.Apply(engine::KeyEvent{engine::Key::W, walking});
            held = walking;
        });
        // Every section as its culling volumes show it, so the floor is there to stand on.
        for (auto* shows : run.world().FindObjectsOfType<EnableCustomCullingTrigger>()) {
            CullingManager::Instance()->EnableGroup(shows->EnabledGroup);
        }
    }
    ~SealedEnd() override {
        engine::Engine::Current().SetInputFeed({});
        DirectStart::Clear();
    }

    // From a few steps south of the end (the player looks north), through it.
    void WalkThrough(engine::GameObject& end) {
        const engine::WorldShape box = end.GetComponent<engine::BoxCollider>()->ComputeWorldShape();
        run.body().SetPosition({box.center.x, 0.95f, box.center.z - box.halfExtents.z - 2.5f});
        run.Frames(2);
        walking = true;
        run.Frames(90);
        walking = false;
        run.Frames(2);
    }
    bool Ended() { return GameStatesManager::CurrentState() == GameStatesManager::State(GameStateId::End); }

    testroom::TestRoomRun run{"", -1, {}, "MainScene"};
    bool walking = false;
    bool held = false;
};

TEST_F(SealedEnd, OpensOnlyOnceTheBossIsDead) {
    ASSERT_TRUE(run.game().mainPlayer && run.player().Enable());
    engine::GameObject* end = nullptr;
    for (EndGameOnDestroy* e : run.world().FindObjectsOfType<EndGameOnDestroy>()) end = &e->gameObject();
    MonsterChicken* boss = nullptr;
    for (MonsterChicken* m : run.world().FindObjectsOfType<MonsterChicken>()) {
        if (m->IsBoss) boss = m;
    }
    ASSERT_TRUE(end && boss);

    WalkThrough(*end);
    const engine::Vec3 far = end->transform().position();
    EXPECT_GT(run.body().position().z, far.z);  // it walked past the end's middle
    run.Frames(6 * 60);
    EXPECT_FALSE(Ended());
    EXPECT_TRUE(end->activeInHierarchy());

    boss->RemoveUnit();  // the boss falls, as its last hit removes it
    WalkThrough(*end);
    for (int i = 0; i < 6 * 60 && !Ended(); ++i) run.Frames(1);
    EXPECT_TRUE(Ended());
}

}  // namespace
