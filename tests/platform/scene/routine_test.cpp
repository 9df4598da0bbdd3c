/*
 * Checks how coroutine routines started on a component advance while a World is stepped. The
 * fixture builds a world with one Host, and a test starts lambdas through it, moves time only by
 * calling Frames, then reads the locals those lambdas captured by reference. Failures are seen
 * from outside, through a log capture and the number of routines the world still holds. Time scale
 * and frame number go through static calls on Time, not through the world object.
 */
#include "platform/log/log.h"
#include "platform/scene/world.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Host : public Component {};

// Member order matters: host's initialiser calls into world, so world has to be declared first.
struct RoutineTest : ::testing::Test {
    RoutineTest() { log::SetConsoleEnabled(false); }
    World world;
    Host* host = world.CreateObject("Host")->AddComponent<Host>();
    // With the default step of 0.1 s, Frames(3) is 0.3 s of unscaled time.
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    int steps = 0;
    auto r = [&]() -> Routine {
        ++steps;
        co_await NextFrame();
        ++steps;
        co_await NextFrame();
        ++steps;
    };
    RoutineHandle h = host->StartRoutine(r());
    // StartRoutine runs the body up to the first co_await before it returns, so one step is
    // counted with no frame yet.
    EXPECT_EQ(steps, 1);
    Frames(1);
    EXPECT_EQ(steps, 2);
    Frames(1);
    EXPECT_EQ(steps, 3);
    // The third step runs off the end of the body, so the handle stops running in that same frame.
    EXPECT_FALSE(h.Running());
}

TEST_F(RoutineTest, WaitForSecondsUsesGameTimeAndStopsAtTimeScaleZero) {
    bool done = false;
    auto r = [&]() -> Routine {
        co_await WaitForSeconds(0.5f);
        done = true;
    };
    host->StartRoutine(r());
    Frames(3);
    Time::SetTimeScale(0);
    // Twenty frames would add 2 s if they counted; at scale 0 the wait stays at 0.3 s of its 0.5
    // s.
    Frames(20);
    EXPECT_FALSE(done);
    Time::SetTimeScale(1);
    Frames(1);
    EXPECT_FALSE(done);  // 0.4 s of game time so far
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
    bool done = false;
    auto r = [&]() -> Routine {
        co_await WaitForSecondsRealtime(0.3f);
        done = true;
    };
    // Scaled time stands still from before the start, so only the unscaled 3 x 0.1 s can end the
    // 0.3 s wait.
    Time::SetTimeScale(0);
    host->StartRoutine(r());
    Frames(3);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, WaitUntilAndWaitForAnotherRoutine) {
    bool flag = false;
    std::vector<std::string> order;
    auto child = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        order.push_back("child");
    };
    auto parent = [&]() -> Routine {
        // Awaiting a handle suspends the parent until that child routine has ended.
        co_await host->StartRoutine(child());
        order.push_back("parent");
    };
    host->StartRoutine(parent());
    Frames(3);
    EXPECT_TRUE(order.empty());
    flag = true;
    // One frame is enough for both: the child's end resumes the parent without waiting for another
    // step.
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    uint64_t frame = 0;
    auto r = [&]() -> Routine {
        co_await EndOfFrame();
        frame = Time::frameCount();
    };
    host->StartRoutine(r());
    Frames(1);
    // 0 would mean the routine never resumed within the step, and the body writes the number only
    // after its wait.
    EXPECT_EQ(frame, 1u);
}

TEST_F(RoutineTest, StoppedOneByOneAllAtOnceAndWithTheObject) {
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    RoutineHandle a = host->StartRoutine(forever());
    host->StartRoutine(forever());
    host->StopRoutine(a);
    // Starting the two routines already ticked twice, so the count is cleared before the frames
    // are measured.
    ticks = 0;
    Frames(2);
    // One surviving routine ticks once in each of two frames; 4 would mean that the first was
    // still running.
    EXPECT_EQ(ticks, 2);
    host->StopAllRoutines();
    ticks = 0;
    Frames(2);
    EXPECT_EQ(ticks, 0);

    host->StartRoutine(forever());
    host->gameObject().SetActive(false);
    host->gameObject().SetActive(true);
    ticks = 0;
    Frames(2);
    EXPECT_EQ(ticks, 0);  // deactivation stopped it for good

    host->StartRoutine(forever());
    world.Destroy(&host->gameObject());
    // One frame passes before the count is cleared, so a tick during the destruction itself would
    // not matter. host is not used after this.
    Frames(1);
    ticks = 0;
    Frames(2);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, RefusedOnInactiveObjectAndErrorsAreLogged) {
    log::Capture cap;
    auto boom = [&]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    };
    host->StartRoutine(boom());
    Frames(2);
    EXPECT_TRUE(cap.Contains("routine failed"));
    host->gameObject().SetActive(false);
    // A refused start hands back a handle that tests false, and the reason goes to the log.
    EXPECT_FALSE(host->StartRoutine(boom()));
    EXPECT_TRUE(cap.Contains("inactive"));
}

// Game code may throw anything, not only exceptions: the routine ends, the
// line names its component, and every other routine and the frame go on.
TEST_F(RoutineTest, AnythingThrownByARoutineOrItsConditionIsLogged) {
    log::Capture cap;
    int conditionCalls = 0, steadyFrames = 0;
    // Named, because a coroutine lambda's captures live in the lambda object.
    auto waits = [&]() -> Routine {
        co_await WaitUntil([&]() -> bool {
            // An int carries no message, which is why the log line expected below says "unknown
            // error".
            if (++conditionCalls == 2) throw 7;
            return false;
        });
    };
    auto fails = [&]() -> Routine {
        co_await NextFrame();
        throw std::string("body failed");
    };
    auto steady = [&]() -> Routine {
        for (;;) {
            ++steadyFrames;
            co_await NextFrame();
        }
    };
    host->StartRoutine(waits());
    host->StartRoutine(fails());
    host->StartRoutine(steady());
    Frames(4);
    EXPECT_EQ(conditionCalls, 2);  // the routine ended with its throw
    // One pass at the start plus one in each of the 4 frames: the throws beside it cost the steady
    // routine nothing.
    EXPECT_EQ(steadyFrames, 5);
    EXPECT_EQ(Time::frameCount(), 4u);
    EXPECT_EQ(cap.Count("Host.routine condition: unknown error"), 1u);
    EXPECT_EQ(cap.Count("Host.routine: body failed"), 1u);
    EXPECT_EQ(world.routines().Count(), 1u);
}

TEST_F(RoutineTest, RoutineMayStopItself) {
    int after = 0;
    RoutineHandle self;
    auto r = [&]() -> Routine {
        co_await NextFrame();
        // self is assigned only when StartRoutine returns, so the wait before this line is needed:
        // without it the routine would stop an empty handle.
        host->StopRoutine(self);
        co_await NextFrame();
        ++after;
    };
    self = host->StartRoutine(r());
    Frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(self.Running());
}

}  // namespace
