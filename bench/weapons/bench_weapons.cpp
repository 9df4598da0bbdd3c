// Prints key=value lines: a minute of game time with the weapons' busiest
// load, 30 plasma bolts and 200 bullet impacts a second against a wall, with
// their sounds, bursts and releases; what that adds to a frame of the same
// room left idle, and whether the pools stop growing once warm.

#include "core/component_tools.h"
#include "core/game/game.h"
#include "persistence/settings.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/register.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/register.h"
#include "platform/prefs/prefs.h"
#include "platform/render/register.h"
#include "platform/render/render_system.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/resources.h"
#include "platform/tween/tween.h"
#include "core/player_extension.h"
#include "presentation/audio_manager.h"
#include "weapons/impact_manager.h"
#include "pools/pool_manager.h"
#include "core/registrar.h"
#include "weapons/register.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWarmupFrames = 10 * 60;
constexpr int kMeasuredFrames = 60 * 60;
constexpr float kBoltsPerSecond = 30;
constexpr float kImpactsPerSecond = 200;

struct Room {
    Room() {
        log::SetConsoleEnabled(false);
        const auto data = std::filesystem::temp_directory_path() / "bench_weapons";
        std::filesystem::remove_all(data);
        Prefs::Open(data);
        Resources::SetRoot(SHOOTER_ASSETS_DIR);
        Resources::AddRoot(SHOOTER_GENERATED_DIR);
        RegisterAudioTypes();
        RegisterPhysicsTypes();
        RegisterRenderTypes();
        RegisterWeapons(registrar);
        InstallPhysics(world);
        InstallTweens(world);
        InstallAudio(world, {.nullDevice = true});
        registrar.InstallInto(world);

        // The player's ears, as the body's camera carries them.
        world.CreateObject("Listener")->AddComponent<AudioListener>();
        GameObject* root = world.CreateObject("Game");
        root->AddComponent<Game>();
        root->AddComponent<ComponentTools>();
        root->AddComponent<PlayerExtension>();
        root->AddComponent<AudioManager>();
        GameObject* pools = world.CreateObject("Pools");
        pools->SetActive(false);
        pools->AddComponent<PoolManager>()->DefaultPoolParent = world.CreateObject("Pool");
        pools->SetActive(true);

        wall = world.CreateObject("Wall");
        wall->SetLayer(Layers::NameToLayer("Env"));
        wall->SetStatic(true);
        wall->transform().SetPosition({0, 0, 10});
        wall->AddComponent<BoxCollider>()->SetSize({40, 20, 1});
        bolt = Resources::Load("Prefabs/Bullets/PlasmaBullet");
    }

    // One frame: the shots and impacts due in it, then the world's step.
    void Frame(bool loaded) {
        if (loaded) {
            Pool& pool = *PoolManager::Instance()->PoolDefault;
            for (boltsDue += kBoltsPerSecond * kFrame; boltsDue >= 1; boltsDue -= 1) {
                const float x = static_cast<float>(fired++ % 9) - 4;
                pool.Spawn(bolt, {x, 1, 0}, Quat::Identity());
            }
            for (impactsDue += kImpactsPerSecond * kFrame; impactsDue >= 1; impactsDue -= 1) {
                const float x = static_cast<float>(splashed++ % 17) - 8;
                ImpactManager::SpawnInpact(*wall, {x, 1, 9.5f});
            }
        }
        world.Step(kFrame);
    }

    size_t Pooled() const {
        size_t n = 0;
        for (const char* path : {"Prefabs/Bullets/PlasmaBullet", "Prefabs/Effects/Weapon/PlasmaBurst",
                                 "Prefabs/Effects/Weapon/ImpactMobile"}) {
            n += PoolManager::Instance()->PoolDefault->Instances(Resources::Load(path)).size();
        }
        return n;
    }

    Registrar registrar;
    World world;
    GameObject* wall = nullptr;
    Ref<Prefab> bolt;
    float boltsDue = 0, impactsDue = 0;
    int fired = 0, splashed = 0;
};

struct Run {
    double msPerFrame = 0;
    size_t pooledWarm = 0, pooledEnd = 0;  // instances in the pools when measuring starts and ends
    int fired = 0, splashed = 0;
};

// A fresh room, measured after ten seconds: every pool has grown to its peak by then.
Run Measure(bool loaded) {
    Room room;
    for (int i = 0; i < kWarmupFrames; ++i) room.Frame(loaded);
    Run run;
    run.pooledWarm = room.Pooled();
    const auto start = Clock::now();
    for (int i = 0; i < kMeasuredFrames; ++i) room.Frame(loaded);
    run.msPerFrame = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kMeasuredFrames;
    run.pooledEnd = room.Pooled();
    run.fired = room.fired;
    run.splashed = room.splashed;
    return run;
}

}  // namespace

int main() {
    const Run idle = Measure(false);
    const Run busy = Measure(true);
    std::printf("bolts_fired=%d\n", busy.fired);
    std::printf("impacts_spawned=%d\n", busy.splashed);
    std::printf("pooled_instances=%zu\n", busy.pooledEnd);
    std::printf("pool_allocs_after_warmup=%zu\n", busy.pooledEnd - busy.pooledWarm);
    std::printf("frame_ms_idle=%.4f\n", idle.msPerFrame);
    std::printf("frame_ms_busy=%.4f\n", busy.msPerFrame);
    std::printf("weapons_ms_per_frame=%.4f\n", busy.msPerFrame - idle.msPerFrame);
    return 0;
}
