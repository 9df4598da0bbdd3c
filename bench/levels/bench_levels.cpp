// Prints, for each campaign level, load_ms: the level's scene added on top
// of the running main scene (its navigation mesh built as it lands) and its
// units placed from the initial document, the median of a few loads; and
// bot_s: the bot's game seconds to win the level on normal from a fresh
// start (a first-time player takes about three times as long). Then,
// for the level named on the command line (default: the busiest, the campaign's last),
// the bot plays it on normal and the busiest moment (most monsters
// fighting) gives frame_ms (the game's frame with logic and physics, no
// drawing, one core), and, played again the same way with drawing on,
// draw_calls and triangles of that view; rss_mb is the headless run's
// resident memory.
//
//     bench_levels [LEVEL_INDEX]

#include "bot/bot.h"
#include "bot/level_session.h"

#include "core/component_tools.h"
#include "core/game/direct_start.h"
#include "core/game/game.h"
#include "core/game/game_types.h"
#include "core/levels/level_manager.h"
#include "persistence/save_manager.h"
#include "persistence/unit_editor.h"
#include "platform/log/log.h"
#include "platform/render/mesh.h"
#include "platform/render/render_system.h"
#include "platform/runtime/engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kLoads = 5;
constexpr int kPeakFrames = 30;  // either side of the busiest frame

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double RssMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
    }
    return 0;
}

// The whole game on the main scene, a new game started in `level`.
std::unique_ptr<playtest::LevelSession> StartGame(int level, bool draw) {
    engine::EngineOptions o;
    if (draw) {
        o.screenshot = fs::temp_directory_path() / "bench_levels_unused.png";  // headless runs draw only for one
        o.screenshotFrame = 1 << 30;
    }
    auto session = std::make_unique<playtest::LevelSession>(level, 1, fs::temp_directory_path() / "bench_levels", o);
    return session->started() ? std::move(session) : nullptr;
}

bool RunUntil(engine::Engine& e, int maxFrames, const std::function<bool()>& done) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (!e.Frame()) return false;
    }
    return done();
}

// Loads of the level that is in play, after unloading it: scene, mesh, units.
double LoadMs(engine::Engine& e) {
    LevelManager& levels = *LevelManager::Instance();
    const Level level = levels.CurrentLevel;
    std::vector<double> runs;
    for (int i = 0; i < kLoads; ++i) {
        levels.UnloadCurrentLevel();
        RunUntil(e, 5, [] { return false; });
        bool loaded = false;
        const Clock::time_point start = Clock::now();
        ComponentTools::Instance()->StartCor(levels.LoadLevel(level, [&] { loaded = true; }));
        RunUntil(e, 60, [&] { return loaded; });
        if (std::optional<UnitSave> doc = level.GetSave()) SaveManager::Instance()->LoadFromJson(WriteUnitSave(*doc), false);
        runs.push_back(Ms(Clock::now() - start));
    }
    return Median(runs);
}

// The bot plays the level from a fresh start on normal: its game seconds to
// the exit, or how its run ended instead.
std::string BotSeconds(int level) {
    std::unique_ptr<playtest::LevelSession> session = StartGame(level, false);
    if (!session) return "failed";
    playtest::Bot bot(session->engine(), {.timeLimit = 900});
    const playtest::BotReport& r = bot.Play();
    if (r.outcome != playtest::Outcome::Won && r.outcome != playtest::Outcome::GameEnded) {
        return playtest::OutcomeName(r.outcome);
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", r.seconds);
    return seconds;
}

struct Peak {
    int frame = -1;
    int monsters = -1;
    double frameMs = 0;
    double rssMb = 0;
};

// The bot plays the level; the frame with the most monsters fighting, and
// the median frame time around it.
Peak PlayForPeak(int level) {
    std::unique_ptr<playtest::LevelSession> session = StartGame(level, false);
    engine::Engine* e = &session->engine();
    playtest::Bot bot(*e, {.timeLimit = 900});
    std::vector<double> frameMs;
    std::vector<int> fighting;
    while (!bot.Done()) {
        const Clock::time_point start = Clock::now();
        if (!e->Frame()) break;
        frameMs.push_back(Ms(Clock::now() - start));
        fighting.push_back(UnitEditor::GetActiveMonsters());
    }
    Peak p;
    for (size_t i = 0; i < fighting.size(); ++i) {
        if (fighting[i] > p.monsters) p.monsters = fighting[i], p.frame = static_cast<int>(i);
    }
    std::vector<double> around;
    for (int i = std::max(0, p.frame - kPeakFrames); i < std::min<int>(frameMs.size(), p.frame + kPeakFrames); ++i) {
        around.push_back(frameMs[static_cast<size_t>(i)]);
    }
    p.frameMs = Median(around);
    p.rssMb = RssMb();
    std::printf("bot=%s\n", bot.report().ToString().c_str());
    return p;
}

// The same run with drawing on, stopped at the busiest frame: what that view costs.
void DrawPeak(int level, int frame, size_t& calls, size_t& triangles) {
    std::unique_ptr<playtest::LevelSession> session = StartGame(level, true);
    engine::Engine* e = &session->engine();
    playtest::Bot bot(*e, {.timeLimit = 900});
    for (int i = 0; i <= frame && !bot.Done(); ++i) {
        if (!e->Frame()) break;
    }
    calls = triangles = 0;
    engine::RenderSystem* renderer = e->world().GetSystem<engine::RenderSystem>();
    if (!renderer) return;
    const engine::RenderFrame& f = renderer->lastFrame();
    for (const engine::CameraPass& p : f.passes) {
        for (size_t i = 0; i < p.opaqueCount + p.transparentCount; ++i) {
            const engine::DrawItem& item = f.items[p.firstItem + i];
            const engine::DrawItem* prev = i ? &f.items[p.firstItem + i - 1] : nullptr;
            // Runs of one mesh and material are one instanced call.
            if (!prev || prev->mesh != item.mesh || prev->material != item.material) ++calls;
            const auto& subs = item.mesh->subMeshes();
            triangles += (item.subMesh < subs.size() ? subs[item.subMesh].indexCount : item.mesh->indices().size()) / 3;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    engine::log::SetConsoleEnabled(false);
    RegisterGameTypes();
    engine::Resources::SetRoot(SHOOTER_ASSETS_DIR);
    std::optional<std::vector<Level>> campaign = LevelManager::ReadCampaign();
    if (!campaign || campaign->empty()) {
        std::fprintf(stderr, "bench_levels: no campaign\n");
        return 1;
    }
    const int count = static_cast<int>(campaign->size());
    for (int i = 0; i < count; ++i) {
        double loadMs = -1;
        {
            std::unique_ptr<playtest::LevelSession> session = StartGame(i, false);
            if (session && RunUntil(session->engine(), 600, [] { return Game::Instance() && Game::Instance()->mainPlayer; })) {
                loadMs = LoadMs(session->engine());
            }
        }
        if (loadMs < 0) {
            std::printf("level=%d load_ms=failed\n", i);
            continue;
        }
        std::printf("level=%d name=\"%s\" load_ms=%.1f bot_s=%s\n", i, (*campaign)[i].name.c_str(), loadMs,
                    BotSeconds(i).c_str());
    }

    // The campaign's last level by default: the test level that follows it is for the tests.
    int last = count - 1;
    while (last > 0 && (*campaign)[static_cast<size_t>(last)].name == "Test Level") --last;
    const int busiest = argc > 1 ? std::atoi(argv[1]) : last;
    const Peak peak = PlayForPeak(busiest);
    size_t calls = 0, triangles = 0;
    DrawPeak(busiest, peak.frame, calls, triangles);
    std::printf("busiest_level=%d busiest_frame=%d monsters_fighting=%d\n", busiest, peak.frame, peak.monsters);
    std::printf("frame_ms=%.3f\n", peak.frameMs);
    std::printf("draw_calls=%zu\n", calls);
    std::printf("triangles=%zu\n", triangles);
    std::printf("rss_mb=%.1f\n", peak.rssMb);
    return 0;
}
