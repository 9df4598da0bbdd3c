// The procedural map's figures on the town library, one key=value line:
//
//   chunk_ms             median solve of one 4 x 6 x 4 chunk of the endless map
//   block16_ms           median solve of a 16 x 6 x 16 block of a fresh endless map, constraints included
//   block16_bounded_ms   the same block as a bounded map whose every top and bottom cell is constrained
//
//   bench_procmap [--runs K] [--seed S]

#include "platform/log/log.h"
#include "procmap/chunk_generator.h"
#include "procmap/module.h"
#include "procmap/verify.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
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

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Times the procedural map's solver and builder on the town library."};
    int runs = 50;
    uint64_t seed = 1;
    app.add_option("--runs", runs, "timed runs per figure")->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "seed of the first run");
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

    fmt::print("chunk_ms={:.4f} block16_ms={:.3f} block16_bounded_ms={:.3f}\n", Median(chunks), block16, bounded16);
    return 0;
}
