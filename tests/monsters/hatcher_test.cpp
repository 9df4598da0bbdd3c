// The hatcher from its template: it stands and turns, fires two single
// shots and then a spray whose length follows the difficulty, never at a
// player behind cover, and nothing once it is gone.

#include "kind_run.h"

#include "monsters/monster_hatcher.h"

using engine::Vec3;
using monsterstest::KindRun;

namespace {

constexpr const char* kHatcher = "Prefabs/Monsters/MonsterHatcher";
constexpr const char* kSpit = "Prefabs/Bullets/HatcherSpit";

class Hatchers : public KindRun {
protected:
    using AiState = MonsterHatcher::AiState;

    // Frames until the hatcher is back in Follow after the attack it is starting now.
    int AttackFrames(MonsterHatcher& h) {
        EXPECT_TRUE(Until([&] { return h.aiState == AiState::Attack; }, 60));
        int frames = 0;
        while (h.aiState == AiState::Attack && frames < 600) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(Hatchers, TheSprayLengthFollowsTheDifficultyAndEveryDropLands) {
    struct Case {
        int difficulty, drops;
    } cases[] = {{0, 30}, {1, 35}, {2, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        Settings::Setting_Difficulty.SetValue(c.difficulty);
        EXPECT_EQ(MonsterHatcher::SprayAttackLenght(), c.drops);
        SetVitals(100, 0);
        MonsterHatcher& h = AppearedKind<MonsterHatcher>(kHatcher, Body() + Vec3{0, 0, 6});
        h.attackCount = 2;  // the next attack is the spray
        const float seconds = AttackFrames(h) * weaponstest::kFrame;
        // One drop every SprayOneAttackDelay, a few frame waits, and no rest after it.
        EXPECT_GE(seconds, c.drops * h.SprayOneAttackDelay);
        EXPECT_LE(seconds, c.drops * h.SprayOneAttackDelay + 0.25f);
        EXPECT_EQ(h.attackCount, 0);
        Seconds(0.42f);  // the last drop lands, the next single shot is not out yet
        EXPECT_EQ(player().health(), 100 - c.drops);  // a drop hurts by its template's 1
        h.gameObject().SetActive(false);
        Frames(1);
    }
}

TEST_F(Hatchers, TwoSingleShotsWithTheirRestThenASpray) {
    SetVitals(100, 0);
    MonsterHatcher& h = AppearedKind<MonsterHatcher>(kHatcher, Body() + Vec3{0, 0, 6});
    h.attackCount = 0;
    for (int shot = 1; shot <= 2; ++shot) {
        SCOPED_TRACE(shot);
        const int health = player().health();
        const float seconds = AttackFrames(h) * weaponstest::kFrame;
        EXPECT_NEAR(seconds, h.attackDelay, 0.1f);  // the wind-up's frames, then the rest
        EXPECT_EQ(h.attackCount, shot);
        ASSERT_TRUE(Until([&] { return player().health() < health; }, 60));
        EXPECT_EQ(player().health(), health - 15);
        EXPECT_EQ(Sounds("HatcherSpit"), shot);  // each plays for 3 s
    }
    const int health = player().health();
    AttackFrames(h);
    EXPECT_EQ(h.attackCount, 0);
    Seconds(0.42f);
    EXPECT_EQ(player().health(), health - 35);
}

TEST_F(Hatchers, APlayerBehindCoverIsNeverShotButStillWatched) {
    SetVitals(100, 0);
    MonsterHatcher& h = AppearedKind<MonsterHatcher>(kHatcher, Body() + Vec3{0, 0, 7});
    Wall(Body() + Vec3{0, 0, 3.5f}, {4, 3, 0.3f});
    h.transform().SetRotation(engine::Quat::Euler(0, 90, 0));  // looking away
    Seconds(4);
    EXPECT_EQ(h.aiState, MonsterHatcher::AiState::Follow);
    EXPECT_EQ(Active(kSpit), 0);
    EXPECT_EQ(player().health(), 100);
    const Vec3 toPlayer = (Vec3{Body().x, h.transform().position().y, Body().z} - h.transform().position()).Normalized();
    EXPECT_GT(Vec3::Dot(h.transform().forward(), toPlayer), 0.999f);
}

TEST_F(Hatchers, OneRemovedDuringTheWindUpFiresNothing) {
    SetVitals(100, 0);
    MonsterHatcher& h = AppearedKind<MonsterHatcher>(kHatcher, Body() + Vec3{0, 0, 6});
    h.attackCount = 0;
    ASSERT_TRUE(Until([&] { return h.aiState == MonsterHatcher::AiState::Attack; }, 60));
    Seconds(0.3f);
    h.ApplyDamage(h.Health);
    EXPECT_FALSE(h.gameObject().activeSelf());
    Seconds(1.5f);
    EXPECT_EQ(Active(kSpit), 0);
    EXPECT_EQ(player().health(), 100);
}

}  // namespace
