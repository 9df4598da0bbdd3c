// The exploding candle from its template: it runs at the player and blows
// up on the tick after it came within reach, and it blows up just the same
// when it is shot, hurting only a player near enough, and counts as a kill.

#include "kind_run.h"

#include "monsters/boom_candle.h"
#include "monsters/candle_animation.h"

using engine::Vec3;
using monsterstest::KindRun;

namespace {

constexpr const char* kCandle = "Prefabs/Monsters/BoomCandle";
constexpr const char* kExplosion = "Prefabs/Effects/Monsters/CandleExplosion";

class Candles : public KindRun {};

TEST_F(Candles, ItRunsAtThePlayerAndExplodesOnTheTickAfterReachingIt) {
    SetVitals(100, 0);
    const int remaining = player().remainingMonsters;
    BoomCandle& c = AppearedKind<BoomCandle>(kCandle, Body() + Vec3{0, 0, 12});
    ASSERT_TRUE(Until([&] { return c.aiState == BoomCandle::AiState::StartAttack; }, 600));
    EXPECT_LT(Vec3::Distance(c.transform().position(), Body()), c.minDistanceToAttack);
    EXPECT_TRUE(c.gameObject().activeSelf());
    Frames(1);
    EXPECT_FALSE(c.gameObject().activeSelf());
    EXPECT_EQ(player().health(), 100 - c.AttackDamage);
    EXPECT_EQ(player().remainingMonsters, remaining - 1);
    EXPECT_EQ(Active(kExplosion), 1);
    Frames(1);
    EXPECT_EQ(Sounds("Explosion"), 1);
    EXPECT_EQ(Sounds("MonsterDeath"), 0);
    Seconds(2.1f);
    EXPECT_EQ(Active(kExplosion), 0);  // back in the pool
}

TEST_F(Candles, ShotDeadItStillExplodesAndHurtsOnlyAPlayerInReach) {
    struct Case {
        const char* what;
        float distance;
        bool immortal;
        int health;
    } cases[] = {{"near", 2.5f, false, 75}, {"far", 6, false, 100}, {"near but invulnerable", 2.5f, true, 100}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetVitals(100, 0);
        player().Immortal = k.immortal;
        const int remaining = player().remainingMonsters;
        BoomCandle& c = AppearedKind<BoomCandle>(kCandle, Body() + Vec3{0, 0, k.distance});
        c.NavMesh->SetSpeed(0);
        c.minDistanceToAttack = 0;  // it never reaches the player by itself
        Frames(1);
        c.ApplyDamage(c.Health);
        EXPECT_FALSE(c.gameObject().activeSelf());
        EXPECT_EQ(player().health(), k.health);
        EXPECT_EQ(player().remainingMonsters, remaining - 1);
        EXPECT_EQ(Active(kExplosion), 1);
        Seconds(2.1f);
        player().Immortal = false;
    }
}

TEST_F(Candles, TheFlameFlickersWithinHalfAUnitOfWhereItStarted) {
    BoomCandle& c = AppearedKind<BoomCandle>(kCandle, Body() + Vec3{0, 0, 12});
    c.NavMesh->SetSpeed(0);
    CandleAnimation& flicker = *c.GetComponent<CandleAnimation>();
    engine::Light& light = *flicker.LightPoint;
    const float start = flicker.startIntensity;
    EXPECT_EQ(start, 1.6f);  // the template's
    // Below the band it climbs by the start intensity; above it, it comes back to the band's top.
    for (const auto& [from, to] : {std::pair{start - 0.55f, 2 * start - 0.55f}, std::pair{start + 0.7f, start + 0.5f}}) {
        light.intensity = from;
        flicker.StartRandom();
        Seconds(flicker.duration);
        EXPECT_NEAR(light.intensity, to, 0.02f);
    }
    // A step from inside the band goes at most 0.3 past it; one from below it climbs by the start.
    const float lowest = start - 0.8f, highest = std::max(start + 0.8f, 2 * start - 0.5f);
    for (int f = 0; f < 300; ++f) {
        Frames(1);
        ASSERT_GE(light.intensity, lowest - 0.01f) << f;
        ASSERT_LE(light.intensity, highest + 0.01f) << f;
        const Vec3 moved = light.transform().localPosition() - flicker.startPosition;
        ASSERT_LE(std::max(std::abs(moved.x), std::abs(moved.z)), 0.03f + 1e-4f) << f;
        ASSERT_EQ(moved.y, 0) << f;
    }
}

}  // namespace
