// Prints key=value lines: ray casts against a level-sized scene, the same
// scene with colliders switched off and on (as culling does), settled bodies
// at rest, and a crowd of agents chasing a moving target (and the same
// navigation with nobody on it).

#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

#include <chrono>
#include <algorithm>
#include <cstdio>

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

GameObject* StaticBox(World& world, Vec3 position, Vec3 size, float yaw = 0) {
    GameObject* go = world.CreateObject("Box");
    go->transform().SetPosition(position);
    go->transform().SetRotation(Quat::Euler(0, yaw, 0));
    go->SetStatic(true);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

// A 30 × 30 grid of 4 m rooms: floor tiles, walls on about half the room
// edges, and crates, barrels and pillars scattered in them.
int BuildLevel(World& world, Rng& rng) {
    constexpr int kCells = 30;
    constexpr float kCell = 4;
    int colliders = 0;
    for (int x = 0; x < kCells; ++x) {
        for (int z = 0; z < kCells; ++z) {
            Vec3 c{x * kCell, 0, z * kCell};
            StaticBox(world, c + Vec3{0, -0.25f, 0}, {kCell, 0.5f, kCell});
            ++colliders;
            if (rng.Value() < 0.5f) {
                StaticBox(world, c + Vec3{kCell / 2, 1.5f, 0}, {0.3f, 3, kCell});
                ++colliders;
            }
            if (rng.Value() < 0.5f) {
                StaticBox(world, c + Vec3{0, 1.5f, kCell / 2}, {kCell, 3, 0.3f});
                ++colliders;
            }
            Vec3 spot = c + Vec3{rng.Range(-1.2f, 1.2f), 0, rng.Range(-1.2f, 1.2f)};
            GameObject* prop = world.CreateObject("Prop");
            prop->transform().SetPosition(spot + Vec3{0, 0.5f, 0});
            switch (rng.Range(0, 3)) {
                case 0: prop->AddComponent<BoxCollider>(); break;
                case 1: prop->AddComponent<SphereCollider>(); break;
                default: prop->AddComponent<CapsuleCollider>()->SetHeight(3); break;
            }
            ++colliders;
        }
    }
    return colliders;
}

using Rays = std::vector<std::pair<Vec3, Vec3>>;

Rays RandomRays(Rng& rng, int count) {
    Rays rays(count);
    for (auto& [o, d] : rays) {
        o = {rng.Range(0.0f, 116.0f), rng.Range(0.3f, 2.5f), rng.Range(0.0f, 116.0f)};
        d = Vec3{rng.Range(-1.0f, 1.0f), rng.Range(-0.4f, 0.4f), rng.Range(-1.0f, 1.0f)};
    }
    return rays;
}

// Nearest-hit rays per second, best of a few rounds (the machine is shared).
double RaysPerSecond(PhysicsSystem& physics, const Rays& rays, int& hits) {
    double nearest = 1e9;
    for (int round = 0; round < 5; ++round) {
        hits = 0;
        RaycastHit hit;
        auto t0 = Clock::now();
        for (auto& [o, d] : rays) {
            hits += physics.Raycast(o, d, &hit, 100, Physics::kDefaultRaycastLayers,
                                    QueryTriggerInteraction::UseGlobal);
        }
        nearest = std::min(nearest, Seconds(Clock::now() - t0));
    }
    return static_cast<double>(rays.size()) / nearest;
}

// Rays once the level has run a second, as the game casts them: Bullet has
// settled what stays still into its fixed tree by then.
void RayBench() {
    World world;
    PhysicsSystem* physics = InstallPhysics(world);
    Rng rng(11);
    const int colliders = BuildLevel(world, rng);
    for (int f = 0; f < 60; ++f) world.Step(1.0f / 60);

    constexpr int kRays = 1 << 20;
    const Rays rays = RandomRays(rng, kRays);
    int hits = 0;
    const double perSecond = RaysPerSecond(*physics, rays, hits);
    size_t all = 0;
    auto t0 = Clock::now();
    for (int i = 0; i < kRays / 8; ++i) {
        all += physics->RaycastAll(rays[i].first, rays[i].second, 100, Physics::kDefaultRaycastLayers,
                                   QueryTriggerInteraction::UseGlobal)
                   .size();
    }
    const double collectAll = Seconds(Clock::now() - t0);
    std::printf("colliders=%d\n", colliders);
    std::printf("rays_per_s=%.0f\n", perSecond);
    std::printf("ray_hit_fraction=%.2f\n", double(hits) / kRays);
    std::printf("raycast_all_per_s=%.0f\n", (kRays / 8) / collectAll);
    std::printf("raycast_all_hits_mean=%.1f\n", double(all) / (kRays / 8));
}

// The ray level with one band of its rooms switched off, a different band
// each frame, as culling sections and the map's range culling do: what the
// frames cost (mean and worst), and how fast rays are afterwards.
void ChurnBench() {
    World world;
    PhysicsSystem* physics = InstallPhysics(world);
    Rng rng(11);
    BuildLevel(world, rng);
    const std::vector<Collider*> colliders = world.FindObjectsOfType<Collider>();  // in building order: row by row
    for (int f = 0; f < 60; ++f) world.Step(1.0f / 60);

    constexpr int kFrames = 1200, kBands = 20;
    auto switchBand = [&](int band, bool on) {
        const size_t first = colliders.size() * band / kBands, end = colliders.size() * (band + 1) / kBands;
        for (size_t i = first; i < end; ++i) colliders[i]->SetEnabled(on);
    };
    double total = 0, worst = 0;
    for (int f = 0; f < kFrames; ++f) {
        auto t0 = Clock::now();
        switchBand((f + kBands - 1) % kBands, true);
        switchBand(f % kBands, false);
        world.Step(1.0f / 60);
        const double s = Seconds(Clock::now() - t0);
        total += s;
        worst = std::max(worst, s);
    }
    int hits = 0;
    const double perSecond = RaysPerSecond(*physics, RandomRays(rng, 1 << 18), hits);
    std::printf("churn_ms_per_frame=%.3f\n", total * 1e3 / kFrames);
    std::printf("churn_worst_frame_ms=%.3f\n", worst * 1e3);
    std::printf("rays_after_churn_per_s=%.0f\n", perSecond);
}

// A thousand crates that fell onto the floor and came to rest: what a level
// full of settled props costs each frame once they sleep.
void SleepingBench() {
    World world;
    InstallPhysics(world);
    StaticBox(world, {0, -0.5f, 0}, {100, 1, 100});
    constexpr int kBodies = 1000;
    for (int i = 0; i < kBodies; ++i) {
        GameObject* go = world.CreateObject("Crate");
        go->transform().SetPosition({static_cast<float>(i % 32) * 2 - 31, 0.6f, static_cast<float>(i / 32) * 2 - 31});
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>();
    }
    for (int f = 0; f < 5 * 60; ++f) world.Step(1.0f / 60);  // land, settle, fall asleep
    constexpr int kFrames = 600;
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        auto t0 = Clock::now();
        for (int f = 0; f < kFrames; ++f) world.Step(1.0f / 60);
        best = std::min(best, Seconds(Clock::now() - t0));
    }
    std::printf("sleeping1000_ms_per_frame=%.4f\n", best * 1e3 / kFrames);
}

// The ray level with a few crates carried around and nothing else moving:
// what keeping the physics world in step with the scene costs each frame.
void QuietLevelBench() {
    World world;
    InstallPhysics(world);
    Rng rng(11);
    BuildLevel(world, rng);
    std::vector<Transform*> carried;
    for (int i = 0; i < 8; ++i) {
        GameObject* go = world.CreateObject("Carried");
        go->AddComponent<BoxCollider>();
        carried.push_back(&go->transform());
    }
    constexpr int kFrames = 2000;
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        auto t0 = Clock::now();
        for (int f = 0; f < kFrames; ++f) {
            for (size_t i = 0; i < carried.size(); ++i) carried[i]->SetPosition({f * 0.01f, 1, i * 4.0f});
            world.Step(1.0f / 60);
        }
        best = std::min(best, Seconds(Clock::now() - t0));
    }
    std::printf("quiet_level_us_per_frame=%.2f\n", best * 1e6 / kFrames);
}

// Navigation on a level with no agents on it: the cost of its frame update.
void EmptyCrowdBench() {
    World world;
    InstallPhysics(world);
    NavigationSystem* nav = InstallNavigation(world);
    StaticBox(world, {0, -0.5f, 0}, {60, 1, 60});
    nav->BuildFromScenes();
    if (!nav->hasNavMesh()) return;
    constexpr int kUpdates = 100000;
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        auto t0 = Clock::now();
        for (int i = 0; i < kUpdates; ++i) nav->Update(1.0f / 60);
        best = std::min(best, Seconds(Clock::now() - t0));
    }
    std::printf("empty_crowd_us=%.3f\n", best * 1e6 / kUpdates);
}

// One run: the mean frame time in milliseconds, and how long the mesh took.
double CrowdRun(ObstacleAvoidanceType quality, double& buildMs) {
    World world;
    InstallPhysics(world);
    NavigationSystem* nav = InstallNavigation(world);
    Rng rng(5);
    // A 60 × 60 yard with pillars and low walls to steer around.
    StaticBox(world, {0, -0.5f, 0}, {60, 1, 60});
    for (int i = 0; i < 40; ++i) {
        StaticBox(world, {rng.Range(-25.0f, 25.0f), 1, rng.Range(-25.0f, 25.0f)},
                  {rng.Range(0.5f, 4.0f), 2, rng.Range(0.5f, 4.0f)}, rng.Range(0.0f, 90.0f));
    }
    auto t0 = Clock::now();
    nav->BuildFromScenes();
    buildMs = Seconds(Clock::now() - t0) * 1e3;
    if (!nav->hasNavMesh()) return -1;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        GameObject* go = world.CreateObject("Monster");
        go->transform().SetPosition({rng.Range(-28.0f, 28.0f), 0, rng.Range(-28.0f, 28.0f)});
        auto* a = go->AddComponent<NavMeshAgent>();
        a->SetSpeed(rng.Range(3.0f, 5.0f));
        a->SetStoppingDistance(1);
        a->SetObstacleAvoidanceType(quality);
        agents.push_back(a);
    }
    // The target circles the yard; like the game's monsters, each agent
    // renews its destination every 11 frames, staggered.
    constexpr int kWarm = 60, kFrames = 1200;
    double total = 0;
    for (int f = 0; f < kWarm + kFrames; ++f) {
        const float t = f / 60.0f;
        const Vec3 target{20 * std::cos(t * 0.3f), 0, 20 * std::sin(t * 0.3f)};
        auto s = Clock::now();
        for (size_t i = 0; i < agents.size(); ++i) {
            if ((f + static_cast<int>(i)) % 11 == 0) agents[i]->SetDestination(target);
        }
        world.Step(1.0f / 60);
        if (f >= kWarm) total += Seconds(Clock::now() - s);
    }
    return total * 1e3 / kFrames;
}

void CrowdBench(ObstacleAvoidanceType quality, const char* key, bool printBuild) {
    double best = 1e9, buildMs = 0;
    for (int run = 0; run < 3; ++run) best = std::min(best, CrowdRun(quality, buildMs));
    if (printBuild) std::printf("navmesh_build_ms=%.1f\n", buildMs);
    std::printf("%s=%.3f\n", key, best);
}

}  // namespace

int main() {
    log::SetConsoleEnabled(false);
    RayBench();
    ChurnBench();
    SleepingBench();
    QuietLevelBench();
    // The monsters chase with high-quality avoidance; the others show what it costs.
    CrowdBench(ObstacleAvoidanceType::HighQuality, "crowd100_ms_per_frame", true);
    CrowdBench(ObstacleAvoidanceType::MedQuality, "crowd100_medium_avoidance_ms_per_frame", false);
    CrowdBench(ObstacleAvoidanceType::None, "crowd100_no_avoidance_ms_per_frame", false);
    EmptyCrowdBench();
    return 0;
}
