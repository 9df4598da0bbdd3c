// Prints key=value lines: a frame of the monster arena, headless (game logic,
// navigation, animation and physics on the main thread, nothing drawn), with
// 50 monsters of mixed kinds chasing the player around the hall and attacking
// it, their projectiles in flight; and the same arena with none awake.

#include "core/game/game.h"
#include "core/game/game_types.h"
#include "monsters/monster.h"
#include "persistence/settings.h"
#include "platform/log/log.h"
#include "platform/runtime/engine.h"
#include "platform/scene/resources.h"
#include "platform/scene/template_builder.h"
#include "player/player.h"
#include "pools/pool_manager.h"
#include "weapons/move_bullet.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWarmupFrames = 8 * 60;
constexpr int kMeasuredFrames = 30 * 60;
constexpr int kMonsters = 50;
constexpr float kCircle = 9;  // the player runs round the hall so the monsters keep chasing

// The mix, in turn: every kind that stays in the fight (a candle is gone once
// it has exploded), melee chickens the most, bosses firing volleys.
constexpr const char* kKinds[] = {"Prefabs/Monsters/Chicken",       "Prefabs/Monsters/MonsterAlien",
                                  "Prefabs/Monsters/ChickenLittle", "Prefabs/Monsters/MonsterPolter",
                                  "Prefabs/Monsters/Chicken",       "Prefabs/Monsters/MonsterHatcher",
                                  "Prefabs/Monsters/ChickenLittle", "Prefabs/Monsters/BigChicken"};

class Arena {
public:
    Arena() {
        log::SetConsoleEnabled(false);
        EngineOptions o;
        o.assets = SHOOTER_ASSETS_DIR;
        o.generated = SHOOTER_GENERATED_DIR;
        o.dataDir = std::filesystem::temp_directory_path() / "bench_monsters";
        std::filesystem::remove_all(o.dataDir);
        o.scene = "MonsterArena";
        o.headless = true;
        RegisterGameTypes();
        engine_ = std::make_unique<Engine>(o);
        engine_->Start();
        Settings::Init();
        Settings::Setting_AutoFire.SetValue(false);
        for (int i = 0; i < 3; ++i) engine_->Frame();
        Game::Instance()->mainPlayer->Immortal = true;  // bitten for a minute, it must stay in play
    }

    void Wake(int count) {
        const float step = 2 * 3.14159265f / static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            const Vec3 at{std::cos(step * i) * 14, 1.5f, -4 + std::sin(step * i) * 14};
            GameObject* go = Instantiate(Resources::Load(kKinds[i % std::size(kKinds)]), at, Quat::Identity());
            if (auto* m = go ? go->GetComponent<Monster>() : nullptr) awake_.push_back(m);
        }
        engine_->Frame();
        for (Monster* m : awake_) {
            m->CreateUnit();
            m->EnableMonster();
        }
    }

    void Frame() {
        const float t = static_cast<float>(frames_++) / 60;
        Game::Instance()->mainPlayer->playerPrefab->transform().SetPosition(
            {std::cos(t * 0.25f) * kCircle, 0.95f, -4 + std::sin(t * 0.25f) * kCircle});
        engine_->Frame();
    }

    int Awake() const {
        int n = 0;
        for (Monster* m : awake_) n += m->IsLive() && m->isActive;
        return n;
    }
    int Flying() {
        int n = 0;
        for (MoveBullet* b : engine_->world().FindObjectsOfType<MoveBullet>()) n += b->isInit;
        return n;
    }

private:
    std::unique_ptr<Engine> engine_;
    std::vector<Monster*> awake_;
    int frames_ = 0;
};

struct Run {
    double msPerFrame = 0;
    int awake = 0, flyingPeak = 0;
    int playerHits = 0;
};

Run Measure(int monsters) {
    Arena arena;
    arena.Wake(monsters);
    for (int i = 0; i < kWarmupFrames; ++i) arena.Frame();
    Run run;
    double total = 0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        const auto start = Clock::now();
        arena.Frame();
        total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (i % 30 == 0) run.flyingPeak = std::max(run.flyingPeak, arena.Flying());
    }
    run.msPerFrame = total / kMeasuredFrames;
    run.awake = arena.Awake();
    return run;
}

}  // namespace

int main() {
    const Run idle = Measure(0);
    const Run busy = Measure(kMonsters);
    std::printf("monsters_awake=%d\n", busy.awake);
    std::printf("projectiles_in_flight_peak=%d\n", busy.flyingPeak);
    std::printf("arena_idle_ms_per_frame=%.4f\n", idle.msPerFrame);
    std::printf("monsters50_ms_per_frame=%.4f\n", busy.msPerFrame);
}
