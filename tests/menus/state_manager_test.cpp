// The menu state machine: switches, what is ignored, and phases that finish later.

#include "menus/state_manager.h"

#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by all the logging states, so Machine clears it before each test.
std::vector<std::string> calls;

template <int N>
struct Named : State {
    void OnStart(engine::Action c) override { Log("start", std::move(c)); }
    void OnIdle(engine::Action c) override { Log("idle", std::move(c)); }
    void OnExit(engine::Action c) override { Log("exit", std::move(c)); }
    void Log(const char* phase, engine::Action c) {
        // Recorded before the callback runs, because the callback may start the next phase at
        // once. The other way round, nested phases would be recorded first and the order would
        // come out reversed.
        calls.push_back(std::to_string(N) + phase);
        if (c) c();
    }
};
using A = Named<1>;
using B = Named<2>;

// Its exit finishes only when told to.
struct Slow : State {
    void OnExit(engine::Action c) override { pending = std::move(c); }
    engine::Action pending;
};

struct Machine : ::testing::Test {
    Machine() {
        calls.clear();
        m.AddState(std::make_unique<A>());
        m.AddState(std::make_unique<B>());
    }
    StateManager m;
};

TEST_F(Machine, ASwitchExitsTheOldStateAndStartsAndIdlesTheNewOneAtOnce) {
    m.Enable<A>();
    m.Enable<B>();
    EXPECT_EQ(calls, (std::vector<std::string>{"1start", "1idle", "1exit", "2start", "2idle"}));
    EXPECT_EQ(m.Get<A>()->condition, State::Condition::Hide);
    EXPECT_EQ(m.Get<B>()->condition, State::Condition::Idle);
    EXPECT_TRUE(m.IsCurrent<B>());
    EXPECT_EQ(m.Get<B>()->ParentManager(), &m);
}

TEST_F(Machine, TheCurrentStateAnUnknownOneAndASecondOfAClassAreIgnored) {
    engine::log::Capture log;
    m.Enable<A>();
    // Dropping the first start and idle leaves the list empty, so a repeated Enable that restarted
    // the state would show up in it.
    calls.clear();
    m.Enable<A>();
    m.Enable<Slow>();
    m.AddState(std::make_unique<A>());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(m.IsCurrent<A>());
    EXPECT_TRUE(log.Contains("a second"));
}

// Switching does not wait: A becomes current while Slow is still in Exit, holding its callback in
// pending. Running that callback moves Slow to Hide, and from there it can be enabled again.
TEST_F(Machine, AStateStillExitingCannotBeStartedAgain) {
    m.AddState(std::make_unique<Slow>());
    m.Enable<Slow>();
    m.Enable<A>();
    Slow& slow = *m.Get<Slow>();
    EXPECT_EQ(slow.condition, State::Condition::Exit);
    m.Enable<Slow>();  // still exiting: ignored
    EXPECT_TRUE(m.IsCurrent<A>());
    slow.pending();
    EXPECT_EQ(slow.condition, State::Condition::Hide);
    m.Enable<Slow>();
    EXPECT_TRUE(m.IsCurrent<Slow>());
}

}  // namespace
