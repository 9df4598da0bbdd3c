#pragma once
// The whole game, headless on a fixed frame time, started in a campaign
// level the way `shooter --headless --level N --difficulty D` starts it,
// with its preference store in a folder of its own: what a benchmark or a
// tool needs to let the bot play without a test harness.
//
//     playtest::LevelSession session(2, 1, "/tmp/bench_levels");
//     playtest::Bot bot(session.engine());  // it taps the loading screen's continue
//     while (!bot.Done() && session.engine().Frame()) { /* measure */ }
//
// One session at a time: the game's singletons belong to the running engine.

#include "platform/runtime/engine.h"

#include <filesystem>
#include <memory>

namespace playtest {

class LevelSession {
public:
    // The store in `dataDir` starts empty. `options` may set the seed, the
    // screen size or a screenshot (which makes the headless run draw); the
    // session sets the content, the store, the scene and headless itself.
    LevelSession(int level, int difficulty, const std::filesystem::path& dataDir, engine::EngineOptions options = {});
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // False (logged) when the engine could not start.
    bool started() const { return started_; }
    engine::Engine& engine() { return *engine_; }

private:
    std::unique_ptr<engine::Engine> engine_;
    bool started_ = false;
};

}  // namespace playtest
