// The procedural map's figures on the town library, one key=value line:
//
//   chunk_ms             median solve of one 4 x 6 x 4 chunk of the endless map
//   block16_ms           median solve of a 16 x 6 x 16 block of a fresh endless map, constraints included
//   block16_bounded_ms   the same block as a bounded map whose every top and bottom cell is constrained
//   build_ms_per_frame   the main thread's frame (building, culling, the blocks' colliders) while
//                        the viewer flies over the town at full speed, the worker solving behind it
//   visible_fraction     drawn blocks over built blocks, standing in a street once the town is built
//
//   bench_procmap [--runs K] [--seed S] [--seconds T]

#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/register.h"
#include "platform/render/camera.h"
#include "platform/render/register.h"
#include "platform/render/render_system.h"
#include "platform/scene/resources.h"
#include "platform/scene/world.h"
#include "procmap/chunk_generator.h"
#include "procmap/module.h"
#include "procmap/scene/culling_data.h"
#include "procmap/scene/generate_map_near_player.h"
#include "procmap/scene/map_behaviour.h"
#include "procmap/scene/occlusion_culling.h"
#include "procmap/scene/range_culling.h"
#include "procmap/verify.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace {

using procmap::BoundaryConstraint;

// As the demo scene gives them: rock below and on layer 0, the street on
// layer 1, open sky on top.
const std::vector<BoundaryConstraint> kTownConstraints = {
    {0, BoundaryConstraint::ConstraintDirection::Down, BoundaryConstraint::ConstraintMode::EnforceConnector, 1},
    {0, BoundaryConstraint::ConstraintDirection::Up, BoundaryConstraint::ConstraintMode::EnforceConnector, 1},
    {1, BoundaryConstraint::ConstraintDirection::Horizontal, BoundaryConstraint::ConstraintMode::ExcludeConnector, 1},
    {-1, BoundaryConstraint::ConstraintDirection::Up, BoundaryConstraint::ConstraintMode::EnforceConnector, 0},
};

// What a bounded map can take of them: rock under the bottom, sky over the top.
const std::vector<BoundaryConstraint> kBoundedConstraints = {
    {0, BoundaryConstraint::ConstraintDirection::Down, BoundaryConstraint::ConstraintMode::EnforceConnector, 1},
    {0, BoundaryConstraint::ConstraintDirection::Up, BoundaryConstraint::ConstraintMode::EnforceConnector, 0},
};

double Milliseconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Times `run(seed)` `runs` times; a run that fails to solve is reported.
double MedianMs(int runs, uint64_t seed, const std::function<bool(uint64_t)>& run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!run(seed + static_cast<uint64_t>(i))) std::fprintf(stderr, "bench_procmap: seed %d did not solve\n", i);
        times.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    }
    return Median(times);
}

// The demo's map object and a camera over it, in a world of their own, with
// frames paced to real time so that the worker runs as it does in the game.
class Town {
public:
    explicit Town(int seed) {
        engine::RegisterRenderTypes();
        engine::RegisterPhysicsTypes();
        engine::InstallPhysics(world);
        eye = world.CreateObject("Eye");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        engine::GameObject* object = world.CreateObject("Map");
        map = object->AddComponent<procmap::MapBehaviour>();
        map->Seed = seed;
        map->BoundaryConstraints = kTownConstraints;
        object->AddComponent<procmap::CullingData>();
        generation = object->AddComponent<procmap::GenerateMapNearPlayer>();
        generation->Target = eye;
        object->AddComponent<procmap::RangeCulling>()->Camera = camera;
        object->AddComponent<procmap::OcclusionCulling>()->Camera = camera;
    }

    // One frame; its duration in milliseconds.
    double Frame() {
        const auto start = std::chrono::steady_clock::now();
        world.Step(kFrame);
        const auto spent = std::chrono::steady_clock::now() - start;
        std::this_thread::sleep_until(start + std::chrono::duration<double>(kFrame));
        return Milliseconds(spent);
    }

    // Frames until no chunk is left to solve near the camera and every block is built.
    void Settle() {
        size_t chunks = 0;
        for (int quiet = 0; quiet < 30;) {
            Frame();
            std::lock_guard lock(map->Map->Mutex);
            const size_t now = generation->generator()->generatedChunks.size();
            quiet = now == chunks && map->Map->BuildQueue.empty() ? quiet + 1 : 0;
            chunks = now;
        }
    }

    static constexpr float kFrame = 1.0f / 60;
    engine::World world;
    engine::GameObject* eye;
    engine::Camera* camera;
    procmap::MapBehaviour* map;
    procmap::GenerateMapNearPlayer* generation;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Times the procedural map's solver and builder on the town library."};
    int runs = 50;
    uint64_t seed = 1;
    app.add_option("--runs", runs, "timed runs per figure")->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "seed of the first run");
    double seconds = 8;
    app.add_option("--seconds", seconds, "seconds of flight for build_ms_per_frame")->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    engine::log::SetConsoleEnabled(false);
    auto data = procmap::ModuleData::Load(std::string(SHOOTER_ASSETS_DIR) + "/Procmap/Town.moduledata.json");
    if (!data) return 1;
    data->MakeCurrent();

    // Chunks of one map, as the generator solves them: nearest the target first.
    std::vector<double> chunks;
    {
        procmap::InfiniteMap map(6, seed);
        map.ApplyBoundaryConstraints(kTownConstraints);
        procmap::ChunkGenerator generator(map);
        for (int i = 0; i < runs; ++i) {
            const auto start = std::chrono::steady_clock::now();
            if (!generator.Generate()) break;
            chunks.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        }
    }

    const double block16 = MedianMs(runs, seed, [](uint64_t s) {
        procmap::InfiniteMap map(6, s);
        map.ApplyBoundaryConstraints(kTownConstraints);
        return map.Collapse({0, 0, 0}, {16, 6, 16});
    });
    const double bounded16 = MedianMs(runs, seed, [](uint64_t s) {
        procmap::TilingMap map({16, 6, 16}, false, s);
        map.ApplyBoundaryConstraints(kBoundedConstraints);
        return map.Collapse({0, 0, 0}, map.Size) && !procmap::FindMisfit(map);
    });

    engine::Resources::SetRoot(SHOOTER_ASSETS_DIR);
    double framesMs = 0;
    int frames = 0;
    {
        // Flying as the demo's camera does at full speed: 20 units a second, above the roofs, tilted down.
        Town town(static_cast<int>(seed));
        town.eye->transform().SetPositionAndRotation({0, 14, 0}, engine::Quat::Euler(24, 90, 0));
        town.Frame();
        for (; frames < static_cast<int>(seconds * 60); ++frames) {
            town.eye->transform().Translate({20 * Town::kFrame, 0, 0});
            framesMs += town.Frame();
        }
    }
    double visible = 0;
    {
        // At eye height in the street where the demo starts, looking along it.
        Town town(11);
        town.eye->transform().SetPositionAndRotation({1.6f, 3.1f, 2}, engine::Quat::Euler(0, 90, 0));
        town.Settle();
        visible = static_cast<double>(town.map->DrawnBlocks()) / std::max(1, town.map->BuiltBlocks());
    }

    fmt::print("chunk_ms={:.4f} block16_ms={:.3f} block16_bounded_ms={:.3f} build_ms_per_frame={:.3f} "
               "visible_fraction={:.3f}\n",
               Median(chunks), block16, bounded16, framesMs / std::max(1, frames), visible);
    return 0;
}
