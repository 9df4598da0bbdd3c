#pragma once
// A scene of the game's content run by the engine runtime as `shooter
// --headless --scene NAME --input FILE` runs it: the real content, a fixed
// frame time, a fresh preference store per test and an input script written
// by the test. What registers the content's types is the caller's: the whole
// game (tests/scenario/test_room_run.h) or the room's own root
// (room_run.h).

#include "core/game_root.h"
#include "hud/player_hud_panel.h"
#include "persistence/settings.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/runtime/engine.h"
#include "player/gms_player.h"
#include "player/player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testroom {

// The screen a run shows: a size, or a device's (its size, safe area and touch-only input).
struct RunScreen {
    int width = 1280, height = 720;
    std::optional<engine::Device> device;
};

// One at a time: the scene singletons find the first world's objects while it lives.
class SceneRun {
public:
    using RegisterTypes = void (*)();

    // `script` is an input script's text; `screenshot` a PNG to write at the
    // last frame; without `freshData`, the store of the test's previous run (a restart).
    SceneRun(RegisterTypes registerTypes, const std::string& script, int frames, std::filesystem::path screenshot,
             const std::string& scene, bool freshData = true, const RunScreen& screen = {}) {
        EXPECT_FALSE(alive_) << "a second scene run while one runs";
        alive_ = true;
        engine::log::SetConsoleEnabled(false);
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const auto dir = std::filesystem::path(SHOOTER_BINARY_DIR) / "test-data" / "testroom" / name;
        if (freshData) std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);

        engine::EngineOptions o;
        o.assets = SHOOTER_ASSETS_DIR;
        o.generated = SHOOTER_GENERATED_DIR;
        o.dataDir = dir / "prefs";
        o.scene = scene;
        o.headless = true;
        o.frames = frames;
        o.screenshot = std::move(screenshot);
        o.width = screen.width;
        o.height = screen.height;
        o.device = screen.device;
        if (!script.empty()) {
            o.inputScript = dir / "input.txt";
            std::ofstream(o.inputScript) << script;
        }
        // Process-wide state a previous run may have left.
        Settings::ResetForTests();
        registerTypes();

        engine_ = std::make_unique<engine::Engine>(o);
        started_ = engine_->Start();
        Settings::Init();  // the root does it on its first frame; tests may set values before
    }
    SceneRun(const SceneRun&) = delete;
    SceneRun& operator=(const SceneRun&) = delete;

    ~SceneRun() {
        engine_.reset();
        alive_ = false;
    }

    bool started() const { return started_; }
    // Runs `n` frames; false once the run has ended.
    bool Frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (!engine_->Frame()) return false;
        }
        return true;
    }

    engine::World& world() { return engine_->world(); }
    GMSPlayer& controller() { return *GMSPlayer::Instance(); }
    PlayerHudPanel& hud() { return *GameRoot::Instance()->PlayerHud.Get(); }

    // Pooled sources of a catalogue sound that are playing or waiting for their release.
    int ActiveSounds(const std::string& soundName) {
        int n = 0;
        for (auto* s : world().FindObjectsOfType<engine::AudioSource>()) {
            if (s->clip == "Sounds/Clips/" + soundName) ++n;
        }
        return n;
    }

    // Error lines but the game's own diagnostics ("%%%..." traces, "> ..."
    // notes, the reload's "???..." path marks), which go to the error
    // channel on purpose.
    std::vector<std::string> Problems() const {
        std::vector<std::string> out;
        for (const std::string& e : log.Errors()) {
            if (!e.starts_with('%') && !e.starts_with('>') && !e.starts_with('?')) out.push_back(e);
        }
        return out;
    }

    engine::log::Capture log;

private:
    std::unique_ptr<engine::Engine> engine_;
    bool started_ = false;
    static inline bool alive_ = false;
};

}  // namespace testroom
