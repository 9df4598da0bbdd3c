// Solves a 2D tiling problem, N x 1 x N and not periodic, with the map's
// solver, expressed as a one-layer module library whose top and bottom faces
// all show one "air" connector. Prints one line of key=value pairs.
//
//   map_solver --tileset knots|knots-t --size N --attempts K --seed S
//
// Attempt i uses seed S + i. cells_per_s counts only solved maps but all the
// time spent, failed attempts and backtracking included.

#include "platform/log/log.h"
#include "procmap/module_library.h"
#include "procmap/tiling_map.h"
#include "procmap/verify.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

namespace {

using procmap::ModulePrototype;

enum Edge { Blank = 0, Line = 1 };
constexpr int kAir = 2;

// Edges as north (Forward), east (Right), south (Back), west (Left).
ModulePrototype Tile(const char* name, float probability, Edge north, Edge east, Edge south, Edge west) {
    ModulePrototype tile;
    tile.Name = name;
    tile.Probability = probability;
    auto side = [](procmap::HorizontalFaceDetails& face, Edge edge) {
        face.Connector = edge;
        face.Symmetric = true;
    };
    side(tile.Forward, north);
    side(tile.Right, east);
    side(tile.Back, south);
    side(tile.Left, west);
    for (procmap::VerticalFaceDetails* cap : {&tile.Up, &tile.Down}) {
        cap->Connector = kAir;
        cap->Invariant = true;
    }
    return tile;
}

// The variants' own weights: corner 4 x 0.25, cross 1, empty 1, line 2 x 0.5, t 4 x 0.25.
std::vector<ModulePrototype> Tileset(const std::string& name) {
    std::vector<ModulePrototype> tiles{
        Tile("Corner", 0.25f, Line, Line, Blank, Blank),
        Tile("Cross", 1.0f, Line, Line, Line, Line),
        Tile("Empty", 1.0f, Blank, Blank, Blank, Blank),
        Tile("Line", 0.5f, Blank, Line, Blank, Line),
    };
    if (name == "knots-t") tiles.push_back(Tile("T", 0.25f, Blank, Line, Line, Line));
    return tiles;
}

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Solves a knots tiling with the procedural map's solver and prints key=value figures."};
    std::string tileset = "knots";
    int size = 64;
    int attempts = 10;
    uint64_t seed = 1;
    app.add_option("--tileset", tileset, "knots or knots-t")->check(CLI::IsMember({"knots", "knots-t"}));
    app.add_option("--size", size, "edge length N of the N x 1 x N map")->check(CLI::PositiveNumber);
    app.add_option("--attempts", attempts, "solves, with seeds S, S+1, ...")->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "seed of the first attempt");
    CLI11_PARSE(app, argc, argv);

    engine::log::SetConsoleEnabled(false);
    const procmap::ModuleData data = procmap::BuildModuleData(Tileset(tileset));
    data.MakeCurrent();

    int successes = 0;
    int64_t observations = 0;
    int64_t backtracks = 0;
    std::chrono::steady_clock::duration total{};
    for (int i = 0; i < attempts; ++i) {
        const auto start = std::chrono::steady_clock::now();
        procmap::TilingMap map({size, 1, size}, false, seed + static_cast<uint64_t>(i));
        const bool finished = map.Collapse({0, 0, 0}, map.Size);
        total += std::chrono::steady_clock::now() - start;

        observations += map.Stats.observations;
        backtracks += map.Stats.failures;
        if (!finished) continue;
        if (auto misfit = procmap::FindMisfit(map)) {
            std::fprintf(stderr, "map_solver: seed %llu: %s\n", static_cast<unsigned long long>(seed + i),
                         misfit->c_str());
            continue;
        }
        ++successes;
    }

    const double seconds = std::chrono::duration<double>(total).count();
    const long cells = static_cast<long>(size) * size;
    fmt::print(
        "tileset={} size={} modules={} attempts={} successes={} cells={} total_ms={:.3f} cells_per_s={:.0f} "
        "observations={} backtracks={} peak_rss_kb={}\n",
        tileset, size, data.Modules.size(), attempts, successes, cells, seconds * 1000,
        seconds > 0 ? successes * cells / seconds : 0.0, observations, backtracks, PeakRssKb());
    return successes == attempts ? 0 : 1;
}
