// The common skeleton in the test room: appearing, the difficulty
// correction, the sight test, following on the real navigation mesh,
// the throw attack, pausing with the player and dying once.

#include "monster_run.h"

#include "core/player_extension.h"

using engine::Vec3;
using monsterstest::MonsterRun;
using monsterstest::PlainMonster;

namespace {

// Takes a plain monster built in code through the stages the kinds have in common: dormant, woken,
// following, attacking, paused and dead. Place leaves it dormant, CreateUnit wakes it, and
// Appeared does both and enables it as well, so each test picks the stage it starts from. The
// tests steer it through its public fields, the shared player and the difficulty setting, and let
// time pass with Frames, Seconds and Until.
class Monsters : public MonsterRun {};

TEST_F(Monsters, ADormantMonsterIgnoresThePlayer) {
    // Only three units off and with no wall put between them, so three seconds without a
    // projectile or lost health speak for the dormant state.
    PlainMonster& m = Place(Body() + Vec3{0, 0, 3});
    SetVitals(100, 0);
    Seconds(3);
    EXPECT_FALSE(m.isActive);
    EXPECT_FALSE(m.MonsterPrefab->activeSelf());
    EXPECT_FALSE(m.NavMesh->enabled());
    EXPECT_FALSE(m.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(player().health(), 100);
    EXPECT_EQ(Active("Prefabs/Test/Spit"), 0);
}

TEST_F(Monsters, AppearingShowsTheBodyFacesThePlayerAndPlaysItsSound) {
    PlainMonster& m = Place(Body() + Vec3{6, 0, 6});
    m.CreateUnit();
    EXPECT_TRUE(m.isActive);
    EXPECT_EQ(m.State, "Active");
    EXPECT_TRUE(m.MonsterPrefab->activeSelf());
    EXPECT_TRUE(m.NavMesh->enabled());
    EXPECT_TRUE(m.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(m.NavMesh->obstacleAvoidanceType(), engine::ObstacleAvoidanceType::HighQuality);
    const Vec3 facing = m.transform().forward();
    // The player's point is taken at the monster's own height, so the expected direction is level:
    // from an offset of (6, 0, 6) it is about (-0.707, 0, -0.707). The dot product of two unit
    // vectors is 1 only when they point the same way.
    const Vec3 toPlayer = (Vec3{Body().x, m.transform().position().y, Body().z} - m.transform().position()).Normalized();
    EXPECT_NEAR(Vec3::Dot(facing, toPlayer), 1, 1e-4f);
    Frames(1);
    EXPECT_EQ(Sounds("PolterShow"), 1);
}

TEST_F(Monsters, TheDifficultyCorrectsHealthAndDamageOnceWhenTheMonsterAppears) {
    // Easy subtracts its correctors and hard adds its own. Health 30 and damage 20 become 25 and
    // 18 at difficulty 0, and 40 and 24 at 2. Both 1 and the unknown value -1 leave them alone.
    struct Case {
        int difficulty;
        int health, damage;
    } cases[] = {{0, 30 - 5, 20 - 2}, {1, 30, 20}, {2, 30 + 10, 20 + 4}, {-1, 30, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        Settings::Setting_Difficulty.SetValue(c.difficulty);
        PlainMonster& m = Place(Body() + Vec3{0, 0, 8});
        // The values go in between placing and waking, because the correction is worked out when
        // the monster appears.
        m.AttackDamage = 20;
        m.EasyHealthCorrector = 5;
        m.EasyDamageCorrector = 2;
        m.HardHealthCorrector = 10;
        m.HardDamageCorrector = 4;
        m.CreateUnit();
        m.CreateUnit();  // woken twice (two triggers, a spawner): still one appearance
        EXPECT_EQ(m.appearances, 1);
        EXPECT_EQ(m.Health, c.health);
        EXPECT_EQ(m.AttackDamage, c.damage);
        // Clears the spot, since the next case places its monster at the same point.
        m.gameObject().SetActive(false);
    }
}

TEST_F(Monsters, ARestoredFightingMonsterNeedsNoAppearance) {
    PlainMonster& m = Place(Body() + Vec3{0, 0, 8});
    m.HardHealthCorrector = 10;
    Settings::Setting_Difficulty.SetValue(2);
    // Setting the state is enough to bring the monster into play. The CreateUnit below then finds
    // it already active and must not add the hard corrector, which would turn 30 into 40.
    m.SetState("Active");
    EXPECT_TRUE(m.isActive);
    EXPECT_TRUE(m.MonsterPrefab->activeSelf());
    m.CreateUnit();
    EXPECT_EQ(m.Health, 30);  // the saved health already holds the correction
}

TEST_F(Monsters, AWallHidesThePlayerFromTheSightTest) {
    PlainMonster& m = Appeared(Body() + Vec3{0, 0, 6});
    EXPECT_TRUE(m.CanSeePlayer(10));
    EXPECT_FALSE(m.CanSeePlayer(5));  // out of range
    // Halfway along the six units between the two, and wider and taller than the line of sight
    // needs. The range asked for stays 10, so only the wall can change the answer.
    Wall(Body() + Vec3{0, 0, 3}, {4, 3, 0.3f});
    Frames(1);
    EXPECT_FALSE(m.CanSeePlayer(10));
}

TEST_F(Monsters, TheAttackRangeIsStrictlyBelowTheDistance) {
    // The monster stands exactly 4 away: a range of 4 must leave it following, while 4.01 must let
    // it attack.
    for (float range : {4.0f, 4.01f}) {
        SCOPED_TRACE(range);
        PlainMonster& m = Appeared(Body() + Vec3{0, 0, 4});
        m.minDistanceToAttack = range;
        // With the agent off the distance stays at 4. A single step closer would put it below the
        // range and spoil the first case.
        m.NavMesh->SetEnabled(false);  // stays where it stands
        Frames(1);
        EXPECT_EQ(m.aiState != PlainMonster::AiState::Follow, range > 4) << static_cast<int>(m.aiState);
        m.gameObject().SetActive(false);
    }
}

TEST_F(Monsters, AWalkerFollowsOnTheNavMeshAndStopsInRangeToThrow) {
    PlainMonster& m = Appeared(Body() + Vec3{0, 0, 12});
    m.minDistanceToAttack = 3;
    const float start = m.transform().position().z;
    // The first destination comes on the 12th tick of following, then every 11.
    Frames(11);
    EXPECT_FALSE(m.NavMesh->hasPath());
    Frames(1);
    // A path may still be in the making on the frame its destination is set, so a pending one
    // counts too.
    EXPECT_TRUE(m.NavMesh->hasPath() || m.NavMesh->pathPending());
    ASSERT_TRUE(Until([&] { return m.aiState != PlainMonster::AiState::Follow; }, 600));
    // It starts 12 away and has to come within 3, which is about nine units of walking, so 5
    // leaves a wide margin.
    EXPECT_LT(m.transform().position().z, start - 5);
    EXPECT_LT(Vec3::Distance(m.transform().position(), Body()), 3);
    EXPECT_TRUE(m.NavMesh->isStopped());
}

TEST_F(Monsters, TheThrownProjectileHurtsThePlayerThroughTheArmor) {
    SetVitals(100, 50);
    PlainMonster& m = Appeared(Body() + Vec3{0, 0, 5});
    // The range exceeds the five units between them, so it can throw without walking first.
    m.minDistanceToAttack = 8;
    m.AttackDamage = 20;
    m.attackDelay = 1;
    ASSERT_TRUE(Until([&] { return Active("Prefabs/Test/Spit") == 1; }, 30));
    ASSERT_TRUE(Until([&] { return player().health() < 100; }, 120));
    // The armor takes the full 20, from 50 to 30, and half of that, 10, goes on to the health,
    // from 100 to 90.
    EXPECT_EQ(player().armor(), 30);
    EXPECT_EQ(player().health(), 90);
    EXPECT_EQ(Active("Prefabs/Test/Spit"), 0);
    // It rests attackDelay seconds before following again.
    EXPECT_EQ(m.aiState, PlainMonster::AiState::Attack);
    ASSERT_TRUE(Until([&] { return m.aiState != PlainMonster::AiState::Attack; }, 90));
}

TEST_F(Monsters, APausedMonsterStandsStillAndCannotBeHurt) {
    PlainMonster& m = Appeared(Body() + Vec3{0, 0, 10});
    // A short range keeps it walking, so the pause catches it on the move and not at a throw.
    m.minDistanceToAttack = 2;
    Seconds(0.5f);
    // Taking control from the player has to pause the monster within this call, as no frame runs
    // before the check.
    player().SetEnable(false);
    EXPECT_TRUE(m.isPause);
    EXPECT_FALSE(m.animator);  // none on the plain kind: pausing copes
    const Vec3 stopped = m.transform().position();
    m.ApplyDamage(10);
    EXPECT_EQ(m.Health, 30);
    Seconds(1);
    EXPECT_LT(Vec3::Distance(m.transform().position(), stopped), 1.1f);  // it brakes, then stands
    const Vec3 standing = m.transform().position();
    Seconds(1);
    // Exact equality is meant: the braking is over after the first second, and not even a small
    // drift is allowed.
    EXPECT_EQ(m.transform().position(), standing);

    player().SetEnable(true);
    EXPECT_FALSE(m.isPause);
    Seconds(1);
    EXPECT_LT(m.transform().position().z, standing.z - 1);
    // The same blow that was ignored during the pause now counts, 30 less 10.
    m.ApplyDamage(10);
    EXPECT_EQ(m.Health, 20);
}

TEST_F(Monsters, DeathPlaysOnceLeavesItsEffectAndCountsOneKill) {
    PlainMonster& m = Appeared(Body() + Vec3{0, 0, 8});
    // Read after the monster has appeared, so the difference below comes from its death alone.
    const int remaining = player().remainingMonsters;
    // Of 30 health this leaves 10, so it still stands. The next 20 kills it, and the third blow
    // meets a monster already removed, which must not lower the count again.
    m.ApplyDamage(20);
    EXPECT_TRUE(m.gameObject().activeSelf());
    m.ApplyDamage(20);
    m.ApplyDamage(20);  // a second hit in the same frame
    EXPECT_FALSE(m.gameObject().activeSelf());
    EXPECT_EQ(player().remainingMonsters, remaining - 1);
    Frames(1);
    EXPECT_EQ(Sounds("MonsterDeath"), 1);
    EXPECT_EQ(Active("Prefabs/Effects/Weapon/Blood1"), 1);
    Seconds(10.2f);
    EXPECT_EQ(Active("Prefabs/Effects/Weapon/Blood1"), 0);
}

}  // namespace
