/*
 * Checks the easing curves on their own, then tweens that run inside a World. The fixture installs
 * the tween system into its world and Run advances that world in fixed steps, so the tests make a
 * tween, run for a chosen time and read the value, the callback count or the number of live
 * tweens. Kill with completion is the exception: its result is checked without another step.
 */
#include "platform/tween/tween.h"

#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on the eases being consecutive from Linear to
    // InOutBounce; one added after InOutBounce would not be tested.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 0), 0);
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 1), 1);
        // Progress beyond the ends is clamped.
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 2), 1);
    }
}

// The values follow from the usual formulas: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and
// InExpo at 0.5 is 2^(10 * 0.5 - 10) = 2^-5 = 1/32.
TEST(EaseTest, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t, value;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},  {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
        {Ease::InExpo, 0.5f, 1.0f / 32},    {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.value, 1e-5f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0);       // back pulls away first
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1);   // elastic overshoots
}

struct TweenTest : ::testing::Test {
    World world;
    TweenSystem* tweens = InstallTweens(world);
    GameObject* go = world.CreateObject("T");
    void Run(float seconds, float dt = 0.05f) {
        // The small slack absorbs rounding in the sum of steps: one second at 0.05 is 20 steps,
        // and without it a sum just under 1 would add a twenty-first.
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }
};

TEST_F(TweenTest, MovesToItsEndAndCompletesOnce) {
    int completed = 0;
    Tweens::LocalMove(go->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Run(0.5f);
    EXPECT_NEAR(go->transform().localPosition().x, 5, 0.01f);
    // Runs half a second longer than the tween needs, to show that the value stays on its end and
    // the callback is not repeated.
    Run(1.0f);
    EXPECT_EQ(go->transform().localPosition(), (Vec3{10, 0, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens->Count(), 0u);
}

TEST_F(TweenTest, DelayAndStartValueCapturedWhenItStarts) {
    Tween t = Tweens::LocalMove(go->transform(), {10, 0, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    go->transform().SetLocalPosition({4, 0, 0});  // moved before the tween starts
    Run(0.25f);
    EXPECT_NEAR(go->transform().localPosition().x, 4, 1e-4f);
    // Half of the duration from the captured 4 gives 4 + (10 - 4) * 0.5 = 7; a start value taken
    // at creation would give 5.
    Run(0.5f);
    EXPECT_NEAR(go->transform().localPosition().x, 7, 0.01f);
    EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    int completed = 0;
    Tween a = Tweens::Scale(go->transform(), {2, 2, 2}, 1.0f).OnComplete([&] { ++completed; });
    Run(0.2f);
    a.Kill();
    Vec3 s = go->transform().localScale();
    Run(1.0f);
    EXPECT_EQ(go->transform().localScale(), s);
    EXPECT_EQ(completed, 0);

    Tween b = Tweens::Scale(go->transform(), {3, 3, 3}, 1.0f).OnComplete([&] { ++completed; });
    // Completing by hand jumps to the end value and runs the callback inside Kill, with no step in
    // between.
    b.Kill(true);
    EXPECT_EQ(go->transform().localScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(b.IsActive());
    b.Kill(true);  // a second kill does nothing
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DiesWithItsTarget) {
    int completed = 0;
    float value = 0;
    GameObject* other = world.CreateObject("Other");
    Tweens::Float(other, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).OnComplete([&] { ++completed; });
    Run(0.2f);
    world.Destroy(other);
    Run(2.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(value, 1.0f);
    EXPECT_EQ(tweens->Count(), 0u);
}

TEST_F(TweenTest, GameTimeStopsTweensUnlessUnscaled) {
    float scaled = 0, unscaled = 0;
    Tweens::Float(go, [&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
    Tweens::Float(go, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.5f).SetUpdate(true);
    Time::SetTimeScale(0);
    // One second is twice the duration, so the unscaled tween has ended on exactly 1 while the
    // scaled one has not moved.
    Run(1.0f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
}

TEST_F(TweenTest, FadeMovesOnlyAlphaAndKillByTarget) {
    Color c{1, 0.5f, 0.25f, 1};
    Tweens::Fade(go, [&] { return c; }, [&](Color v) { c = v; }, 0.0f, 1.0f);
    Run(1.0f);
    EXPECT_EQ(c, (Color{1, 0.5f, 0.25f, 0}));
    Tweens::Fade(go, [&] { return c; }, [&](Color v) { c = v; }, 1.0f, 1.0f);
    // The first fade has ended and is gone, so just the second is counted; completing it puts
    // alpha on 1 without a step.
    EXPECT_EQ(Tweens::Kill(go, true), 1);
    EXPECT_EQ(c.a, 1);
}

// Game code may throw anything, not only exceptions; the frame goes on and
// the other tweens still finish.
TEST_F(TweenTest, AnythingThrownByATweenIsLoggedAndTheOthersGoOn) {
    log::SetConsoleEnabled(false);
    log::Capture cap;
    float steady = 0, faulty = 0;
    int completed = 0;
    Tweens::Delay(go, 0.1f).OnComplete([] { throw 42; });
    Tweens::Float(go, [&] { return faulty; }, [](float) { throw "setter failed"; }, 1.0f, 0.5f);
    Tweens::Float(go, [&] { return steady; }, [&](float v) { steady = v; }, 1.0f, 0.5f).OnComplete([&] {
        ++completed;
    });
    const auto before = Time::frameCount();
    Run(1.0f);
    EXPECT_EQ(Time::frameCount(), before + 20);
    EXPECT_EQ(steady, 1);
    EXPECT_EQ(completed, 1);
    // Both throwing tweens are gone as well, and the setter's error is logged once: a tween is
    // dropped at its first throw and not tried again each frame.
    EXPECT_EQ(tweens->Count(), 0u);
    EXPECT_EQ(cap.Count("Tween.onComplete: unknown error"), 1u);
    EXPECT_EQ(cap.Count("Tween.update: setter failed"), 1u);
    log::SetConsoleEnabled(true);
}

}  // namespace
