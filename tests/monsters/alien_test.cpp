// The alien from its template: it warps to the navigation mesh near the
// player every few active seconds, counts no paused second, starts its warp
// routine once however often it is enabled, and shrugs off a failed try.

#include "kind_run.h"

#include "monsters/monster_alien.h"

#include <vector>

using engine::Vec3;
using monsterstest::KindRun;

namespace {

constexpr const char* kAlien = "Prefabs/Monsters/MonsterAlien";

class Aliens : public KindRun {
protected:
    // The middle of the room, where every point the warp picks lies on the floor's mesh.
    void PlayerToTheMiddle() {
        run.body().SetPosition({0, 0.95f, 0});
        Frames(1);
    }
    MonsterAlien& Appear() {
        MonsterAlien& a = AppearedKind<MonsterAlien>(kAlien, {8, 0, 8});
        a.NavMesh->SetSpeed(0);  // it only ever moves by warping
        return a;
    }
    // The frames, counted from now, at which the alien jumps during `frames` frames.
    std::vector<int> WarpFrames(MonsterAlien& a, int frames) {
        std::vector<int> at;
        Vec3 last = a.transform().position();
        for (int f = 0; f < frames; ++f) {
            Frames(1);
            const Vec3 now = a.transform().position();
            if (Vec3::Distance(now, last) > 0.3f) at.push_back(f);
            last = now;
        }
        return at;
    }
};

TEST_F(Aliens, ItWarpsOntoTheMeshNearThePlayerEveryPeriod) {
    struct Case {
        int difficulty, period;
    } cases[] = {{0, 3}, {1, 3}, {2, 2}};
    PlayerToTheMiddle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        Settings::Setting_Difficulty.SetValue(c.difficulty);
        EXPECT_EQ(MonsterAlien::warpEnableOnTick(), c.period);
        MonsterAlien& a = Appear();
        // The first active second tries at once; each try shows the effect for half a second first.
        EXPECT_TRUE(a.ShowEffect->activeSelf());
        const std::vector<int> warps = WarpFrames(a, static_cast<int>((c.period + 0.5f) * 2 / weaponstest::kFrame) + 10);
        ASSERT_GE(warps.size(), 2u);
        EXPECT_NEAR(warps[0] * weaponstest::kFrame, 0.5f, 0.05f);
        EXPECT_NEAR((warps[1] - warps[0]) * weaponstest::kFrame, c.period + 0.5f, 0.05f);
        EXPECT_TRUE(OnNavMesh(Feet(a)));
        // The player's position plus up to 7 on x and z, and the mesh within 4 of that.
        EXPECT_LT(FlatDistance(a.transform().position(), Body()), 7 * 1.415f + 4);
        a.gameObject().SetActive(false);
    }
}

TEST_F(Aliens, PausedSecondsDoNotCountAndResumingStartsNoSecondRoutine) {
    PlayerToTheMiddle();
    MonsterAlien& a = Appear();
    ASSERT_EQ(WarpFrames(a, 40).size(), 1u);
    player().SetEnable(false);
    const int ticks = a.warpTick;
    const Vec3 where = a.transform().position();
    Seconds(10);
    EXPECT_EQ(a.warpTick, ticks);
    EXPECT_EQ(a.transform().position(), where);

    player().SetEnable(true);  // enables the alien again
    a.EnableMonster();         // and once more, as a spawner would
    const std::vector<int> warps = WarpFrames(a, static_cast<int>(8 / weaponstest::kFrame));
    // One routine: two more warps in eight seconds, a period and a half apart.
    ASSERT_EQ(warps.size(), 2u);
    EXPECT_NEAR((warps[1] - warps[0]) * weaponstest::kFrame, 3.5f, 0.05f);
}

TEST_F(Aliens, ATryWithNoMeshNearThePlayerStillCounts) {
    run.controller().SetEnabled(false);  // hangs where it is put
    run.body().SetPosition({0, 40, 0});  // far above every mesh
    MonsterAlien& a = Appear();
    const Vec3 where = a.transform().position();
    Seconds(3.1f);
    EXPECT_EQ(a.warpTick, 4);  // the tries at once and after three seconds, and two plain ticks
    EXPECT_EQ(a.transform().position(), where);
}

TEST_F(Aliens, OneWaitingToAppearNeitherStopsShotsNorDies) {
    MonsterAlien& a = monsterstest::PlaceKind<MonsterAlien>(w, kAlien, Body() + Vec3{0, 0, 6}, 990);
    a.EnableMonster();  // the player took control: it could be hurt, were it hit
    const int health = a.Health;
    Weapon& pistol = w.weapon(1);
    w.Draw(pistol);
    w.Aim(a.transform().position());
    pistol.Shoot();
    Frames(2);
    EXPECT_EQ(a.Health, health);
    EXPECT_EQ(Active("Prefabs/Effects/Weapon/Blood1"), 0);

    a.CreateUnit();
    ASSERT_TRUE(w.Until([&] { return !pistol.isShooting; }));
    w.Aim(a.transform().position());
    pistol.Shoot();
    Frames(1);
    EXPECT_LT(a.Health, health);
}

}  // namespace
