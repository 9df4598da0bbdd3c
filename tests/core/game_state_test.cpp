/*
 * Checks the order in which GameStatesManager runs the phases of a switch and the moment the
 * current state changes. Recorder states append each phase to the shared g_log and normally pass
 * the callback on to GameState, so one log shows the order across states, and a test can stall a
 * switch by keeping an idle callback back.
 */
#include "core/game_state.h"

#include "platform/scene/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by the recorders so that phases of different states land in one sequence; the fixture
// clears it before each test.
std::vector<std::string> g_log;

// Records its phases; a phase can hold its callback for later.
struct Recorder : GameState {
    explicit Recorder(std::string n) : name(std::move(n)) {}
    std::string name;
    bool holdIdle = false;
    engine::Action heldIdle;

    void OnStart(engine::Action cb) override {
        // The suffix shows that the manager already names this state as current when its start
        // phase runs.
        g_log.push_back(name + ".start" + (GameStatesManager::CurrentState() == this ? "(current)" : ""));
        GameState::OnStart(std::move(cb));
    }
    void OnIdle(engine::Action cb) override {
        g_log.push_back(name + ".idle" + (cb ? "" : "(no callback)"));
        // The base OnIdle is not reached here, so the switch stays unfinished until the test calls
        // heldIdle.
        if (holdIdle) heldIdle = std::move(cb);
        else GameState::OnIdle(std::move(cb));
    }
    void OnExit(engine::Action cb) override {
        g_log.push_back(name + ".exit");
        GameState::OnExit(std::move(cb));
    }
};

struct GameStateTest : ::testing::Test {
    GameStateTest() { g_log.clear(); }
    engine::World world;  // the machine belongs to it
    Recorder a{"A"}, b{"B"}, c{"C"};
};

using Log = std::vector<std::string>;

TEST_F(GameStateTest, FirstSwitchIsCurrentBeforeItsStartAndIdlesWithoutCallback) {
    GameStatesManager::EnableState(&a);
    EXPECT_EQ(g_log, (Log{"A.start(current)", "A.idle(no callback)"}));
    EXPECT_EQ(GameStatesManager::CurrentState(), &a);
}

TEST_F(GameStateTest, SwitchRunsExitStartIdleAndTheCurrentStateChangesLast) {
    GameStatesManager::EnableState(&a);
    g_log.clear();
    b.holdIdle = true;
    GameStatesManager::EnableState(&b);
    EXPECT_EQ(g_log, (Log{"A.exit", "B.start", "B.idle"}));
    EXPECT_EQ(GameStatesManager::CurrentState(), &a);  // still waiting for B's idle phase
    b.heldIdle();
    EXPECT_EQ(GameStatesManager::CurrentState(), &b);
}

TEST_F(GameStateTest, EnablingTheCurrentStateDoesNothing) {
    GameStatesManager::EnableState(&a);
    g_log.clear();
    GameStatesManager::EnableState(&a);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(GameStateTest, ASwitchDuringAPendingOneExitsTheOldStateAgain) {
    GameStatesManager::EnableState(&a);
    b.holdIdle = true;
    GameStatesManager::EnableState(&b);
    // Drops the first A.exit, so the one expected below is a second exit: A is still current while
    // B's idle phase is pending.
    g_log.clear();
    GameStatesManager::EnableState(&c);
    EXPECT_EQ(g_log, (Log{"A.exit", "C.start", "C.idle"}));
    EXPECT_EQ(GameStatesManager::CurrentState(), &c);
    b.heldIdle();  // the late completion still lands
    EXPECT_EQ(GameStatesManager::CurrentState(), &b);
}

}  // namespace
