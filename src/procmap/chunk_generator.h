#pragma once
// Grows an infinite map around a moving target: square chunks of
// ChunkSize x Height x ChunkSize cells, the nearest missing one within Range
// first, one chunk per search. A worker thread searches every 50 ms; the
// main thread copies the target's position in and takes the solved slots
// out of the map's build queue, both under the map's mutex.
//
// Stopping interrupts a solve between two picks and joins the worker, so the
// map is the caller's again as soon as Stop returns. An error on the worker
// is logged once and ends generation; Failed() tells.

#include "procmap/infinite_map.h"

#include <atomic>
#include <condition_variable>
#include <stop_token>
#include <thread>
#include <unordered_set>

namespace procmap {

class ChunkGenerator {
public:
    ChunkGenerator(InfiniteMap& map, int chunkSize = 4, float range = 30);
    // Stops the worker.
    ~ChunkGenerator();
    ChunkGenerator(const ChunkGenerator&) = delete;
    ChunkGenerator& operator=(const ChunkGenerator&) = delete;

    const int ChunkSize;
    // World units around the target.
    const float Range;

    // World positions of the target and of the map's origin; guarded by the map's mutex.
    Vec3 targetPosition;
    Vec3 mapPosition;
    // Chunk addresses (y = 0) solved so far; guarded by the map's mutex.
    std::unordered_set<Vec3i> generatedChunks;

    // One search, with the map's mutex held by the caller: solves the
    // nearest chunk within Range that is not generated yet. False when there
    // was none. Throws what the solve throws, and std::runtime_error when a
    // chunk cannot be solved.
    bool Generate(std::stop_token stop = {});
    void CreateChunk(Vec3i address, std::stop_token stop = {});
    // The chunk's slots, x outermost, then layers, then z.
    std::vector<Slot*> GetSlotsInChunk(Vec3i address);
    // The chunk the target stands in.
    Vec3i TargetChunk() const;

    // Generate as the worker does it, with the mutex held by the caller: an
    // error is logged and marks the generator failed. False once failed or stopped.
    bool Step(std::stop_token stop = {});

    // Starts the worker unless it runs or generation failed.
    void Start();
    // Interrupts and joins the worker; nothing happens when none runs.
    void Stop();
    bool Running() const { return worker.joinable(); }
    bool Failed() const { return failed.load(); }

private:
    void Work(std::stop_token stop);

    InfiniteMap& map;
    std::atomic<bool> failed{false};
    // Lets Stop cut the pause between searches short.
    std::mutex pauseMutex;
    std::condition_variable_any pause;
    // Last: it must end before the members it uses go.
    std::jthread worker;
};

}  // namespace procmap
