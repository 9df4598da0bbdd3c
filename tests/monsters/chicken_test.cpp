// The melee monsters and the boss from their real templates in the test
// room: the bite, the volley and its clock, the boss bar, the small chick
// left behind and the appear sound by name.

#include "monster_run.h"

#include "monsters/monster_chicken.h"
#include "persistence/unit_editor.h"
#include "platform/ui/image.h"
#include "weapons/move_bullet.h"

using engine::Vec3;
using monsterstest::MonsterRun;
using AiState = Monster::AiState;

namespace {

// Puts chicken and boss monsters at set distances from the player, steps the room by frames or
// seconds and reads the result from player health, monster state, active eggs and sounds. Fighting
// shows the monster and then wakes it, so settings read during those two steps must be in place
// beforehand; tests that need this call FromTemplate and CreateUnit themselves. Fields such as
// attackDelay and ProjectileBigDelay are overwritten before the first frame runs, so that the
// expected times follow from numbers in the test.
constexpr const char* kChicken = "Prefabs/Monsters/Chicken";
constexpr const char* kBoss = "Prefabs/Monsters/BigChicken";
constexpr const char* kEgg = "Prefabs/Bullets/BossEgg";

class Chickens : public MonsterRun {
protected:
    // Appeared and in play, `distance` ahead of the player.
    MonsterChicken& Fighting(const char* path, float distance) {
        MonsterChicken& c = FromTemplate<MonsterChicken>(path, Body() + Vec3{0, 0, distance});
        c.CreateUnit();
        c.EnableMonster();
        return c;
    }
    int Eggs() { return Active(kEgg); }
    // The room's unit registry learns the small chick the boss leaves.
    void KnowTheChick() {
        // Both tests that look for the chick register it before the boss dies.
        UnitEditor::Instance()->AllUnits.push_back(
            {"MonsterChickenLittle", engine::Resources::Load("Prefabs/Monsters/ChickenLittle")});
    }
    // Counts eggs leaving the muzzle over `seconds`.
    int EggsFired(float seconds) {
        // Adds up only the rises in the number of active eggs from frame to frame: going from 2 to
        // 3 adds 1, and an egg that lands, 3 to 2, adds 0. Eggs already flying at the start are
        // left out. Time is taken as 60 frames a second, so 4 seconds are 240 frames.
        int fired = 0, flying = Eggs();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frames(1);
            const int now = Eggs();
            fired += std::max(0, now - flying);
            flying = now;
        }
        return fired;
    }
};

TEST_F(Chickens, TheBiteLandsTheTickAfterTheChickenFindsThePlayerInRangeAndWaitsItsRest) {
    SetVitals(100, 0);
    MonsterChicken& c = Fighting(kChicken, 1.5f);
    c.AttackDamage = 8;
    c.attackDelay = 1;
    Frames(1);  // the tick that finds the player in range
    EXPECT_EQ(c.aiState, AiState::StartAttack);
    EXPECT_EQ(player().health(), 100);
    Frames(1);
    EXPECT_EQ(player().health(), 92);
    Seconds(0.3f);
    EXPECT_EQ(Sounds("ChickenPeck"), 1);  // the swing's clip plays its snap
    // Behind a wall makes no difference to a bite, and the player stays: one bite a rest.
    Wall(Body() + Vec3{0, 0, 0.7f}, {3, 3, 0.1f});
    // 0.3 + 0.6 s is 0.9 s after the bite, still inside the 1 s rest. The next 0.2 s passes it,
    // and one more bite takes 92 to 84.
    Seconds(0.6f);
    EXPECT_EQ(player().health(), 92);
    Seconds(0.2f);
    EXPECT_EQ(player().health(), 84);
}

TEST_F(Chickens, AChickenWalksToWithinAFifthOfAUnitOfAFarPlayer) {
    MonsterChicken& c = Fighting(kChicken, 11);
    Frames(12);
    // A path still being worked out counts too, since the destination is already set by then.
    ASSERT_TRUE(c.NavMesh->hasPath() || c.NavMesh->pathPending());
    const Vec3 d = c.NavMesh->destination() - Body();
    EXPECT_LE(std::abs(d.x), 0.2f + 1e-4f);
    EXPECT_LE(std::abs(d.z), 0.2f + 1e-4f);
    const float before = c.transform().position().z;
    Seconds(1);
    // The chicken started on the +z side of the player, so coming closer lowers its z.
    EXPECT_LT(c.transform().position().z, before - 1.5f);
}

TEST_F(Chickens, TheBossStandsAndFiresVolleysAtAPlayerItSees) {
    SetVitals(100, 100);
    MonsterChicken& boss = Fighting(kBoss, 9);
    boss.ProjectileBigDelay = 1;
    Frames(2);
    const Vec3 stood = boss.transform().position();
    // No difficulty is set here, so the count relies on one other than 0, where a volley would
    // have only two shots.
    EXPECT_EQ(EggsFired(4), 8);  // 3 shots half a second apart, a volley after another (4 s: 8 shots)
    EXPECT_LT(Vec3::Distance(boss.transform().position(), stood), 0.2f);
    EXPECT_LT(player().armor(), 100);  // the eggs hit
}

TEST_F(Chickens, AVolleyHasTwoShotsOnEasyAndThreeOtherwise) {
    for (int difficulty : {0, 1, 2}) {
        SCOPED_TRACE(difficulty);
        Settings::Setting_Difficulty.SetValue(difficulty);
        EXPECT_EQ(MonsterChicken::ProjectileZalpAmount(), difficulty == 0 ? 2 : 3);
    }
}

TEST_F(Chickens, AHiddenPlayerInTheVolleyBandIsFollowedNotWaitedFor) {
    MonsterChicken& boss = Fighting(kBoss, 9);
    boss.ProjectileBigDelay = 1;
    // The wall stands between the player and the boss, 2.5 of the 9 units out.
    Wall(Body() + Vec3{0, 0, 2.5f}, {8, 4, 0.3f});
    Frames(5);
    EXPECT_EQ(Eggs(), 0);
    // The sight test failed: it walks (around the wall) until the volley clock moves on.
    const Vec3 start = boss.transform().position();
    // With the 5 frames before it this makes about 0.88 s, short of the 1 s ProjectileBigDelay, so
    // the boss must have walked before the clock moved on.
    Seconds(0.8f);
    EXPECT_EQ(Eggs(), 0);
    EXPECT_GT(Vec3::Distance(boss.transform().position(), start), 0.5f);
}

TEST_F(Chickens, PausingAndResumingKeepsOneVolleyClock) {
    MonsterChicken& boss = Fighting(kBoss, 30);
    // Each resume enables the boss again. If every one left a further clock running, five clocks
    // would add 15 in three seconds instead of 3.
    for (int i = 0; i < 4; ++i) {
        player().SetEnable(false);
        player().SetEnable(true);
    }
    const int start = boss.projectileTime;
    Seconds(3.05f);
    EXPECT_EQ(boss.projectileTime, start + 3);
}

TEST_F(Chickens, TheBossBarFollowsHealthAgainstTheDifficultysStartHealth) {
    Settings::Setting_Difficulty.SetValue(2);
    MonsterChicken& boss = FromTemplate<MonsterChicken>(kBoss, Body() + Vec3{0, 0, 20});
    // Health and start health have to be set before the boss appears, which is why Fighting is not
    // used here.
    boss.HardHealthCorrector = 0;
    boss.HardStartHealth = 1000;
    boss.Health = 1000;
    boss.CreateUnit();
    boss.EnableMonster();
    engine::Ref<BossHealthBar> bar = boss.BossHealthBar.Get();
    ASSERT_TRUE(bar);
    const float full = bar->maxWidth;
    EXPECT_GT(full, 100);
    EXPECT_EQ(bar->HealthFill->sizeDelta().x, full);
    struct Case {
        int health;
        engine::Color colour;
    } cases[] = {{600, bar->GreenColor}, {300, bar->WarningColor}, {200, bar->RedColor}};
    // The cases go downwards because damage can only lower health: hits of 400, 300 and 100 leave
    // 600, 300 and 200. At 300 the fill is 0.3 of its full width.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        boss.ApplyDamage(boss.Health - c.health);
        EXPECT_FLOAT_EQ(bar->HealthFill->sizeDelta().x, full * c.health / 1000);
        EXPECT_EQ(bar->HealthFillImage->color(), c.colour);
    }
    boss.ApplyDamage(1000);
    Frames(1);
    EXPECT_FALSE(boss.BossHealthBar.SpawnedObject);  // gone with the boss
}

TEST_F(Chickens, TheBossLeavesAChickThatDoesNotCountAsAKill) {
    KnowTheChick();
    MonsterChicken& boss = Fighting(kBoss, 12);
    const int remaining = player().remainingMonsters;
    boss.ApplyDamage(boss.Health);
    EXPECT_EQ(player().remainingMonsters, remaining - 1);
    MonsterChicken* chick = nullptr;
    // The boss is a MonsterChicken as well, so the chick is told apart by its name.
    for (auto* c : run.world().FindObjectsOfType<MonsterChicken>()) {
        if (c->Name == "MonsterChickenLittle") chick = c;
    }
    ASSERT_NE(chick, nullptr);
    EXPECT_TRUE(chick->isActive);  // it appeared where the boss fell
    EXPECT_TRUE(chick->MonsterPrefab->activeSelf());
    chick->EnableMonster();
    chick->ApplyDamage(chick->Health);
    EXPECT_FALSE(chick->gameObject().activeSelf());
    // The count has dropped by one for the boss and stays there after the chick's death.
    EXPECT_EQ(player().remainingMonsters, remaining - 1);
}

TEST_F(Chickens, ABossWithoutADeathEffectLeavesNoChick) {
    // The chick is registered here too, so its absence can only come from the cleared
    // SpawnedAfretDeath and not from an unknown unit.
    KnowTheChick();
    MonsterChicken& boss = Fighting(kBoss, 12);
    boss.SpawnedAfretDeath = nullptr;
    boss.ApplyDamage(boss.Health);
    for (auto* c : run.world().FindObjectsOfType<MonsterChicken>()) EXPECT_NE(c->Name, "MonsterChickenLittle");
}

TEST_F(Chickens, TheAppearSoundComesFromShowSoundOrTheUnitsName) {
    // Without a ShowSound the clip is the unit's name with its Monster prefix dropped and Show
    // added, so MonsterCandle gives CandleShow even on a chicken's body. A ShowSound that is set
    // wins over the name.
    struct Case {
        const char* showSound;
        const char* name;
        const char* played;
    } cases[] = {{"", "MonsterChicken", "ChickenShow"}, {"", "MonsterCandle", "CandleShow"},
                 {"ChickPeep", "MonsterCandle", "ChickPeep"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        MonsterChicken& m = FromTemplate<MonsterChicken>(kChicken, Body() + Vec3{0, 0, 10});
        m.ShowSound = c.showSound;
        m.Name = c.name;
        const int before = Sounds(c.played);
        m.CreateUnit();
        Frames(1);
        EXPECT_EQ(Sounds(c.played), before + 1);
        m.gameObject().SetActive(false);
    }
}

TEST_F(Chickens, AHitFlashesTheBody) {
    MonsterChicken& c = Fighting(kChicken, 10);
    Frames(2);
    // The smallest hit, so that the chicken lives on to play the animation and leave it again.
    c.ApplyDamage(1);
    Frames(2);
    EXPECT_EQ(c.animator->currentState(), "Hurt");
    Seconds(0.6f);
    EXPECT_NE(c.animator->currentState(), "Hurt");
}

}  // namespace
