/*
 * Solves the map one chunk at a time near a moving target. The worker takes the map's mutex, runs
 * one step, releases it and pauses; a step looks for the closest unsolved chunk, collapses its
 * cells and records its address. A stop request ends the loop quietly, while another error sets a
 * flag that blocks later steps and restarts.
 */
#include "procmap/chunk_generator.h"

#include "platform/log/log.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace procmap {
namespace {

constexpr auto kPause = std::chrono::milliseconds(50);

}  // namespace

ChunkGenerator::ChunkGenerator(InfiniteMap& map, int chunkSize, float range)
    : ChunkSize(chunkSize), Range(range), map(map) {}

ChunkGenerator::~ChunkGenerator() { Stop(); }

Vec3i ChunkGenerator::TargetChunk() const {
    const float w = static_cast<float>(ChunkSize) * AbstractMap::BLOCK_SIZE;
    // A chunk begins one unit before its first cell's position, hence the + 1: with chunks 8 units
    // wide, chunk 0 covers -1 up to 7.
    return {static_cast<int>(std::floor((targetPosition.x - mapPosition.x + 1) / w)), 0,
            static_cast<int>(std::floor((targetPosition.z - mapPosition.z + 1) / w))};
}

bool ChunkGenerator::Generate(std::stop_token stop) {
    const float w = static_cast<float>(ChunkSize) * AbstractMap::BLOCK_SIZE;
    const Vec3i centre = TargetChunk();
    // The target's place in the map, dropped to the ground.
    const float tx = targetPosition.x - mapPosition.x;
    const float tz = targetPosition.z - mapPosition.z;
    const float reach = Range / w;

    bool found = false;
    Vec3i nearest;
    float nearestDistance = std::numeric_limits<float>::infinity();
    // The bounds are in chunks: a range of 30 over a width of 8 gives 3.75, so around chunk 0 the
    // loop runs from -4 to 3.
    for (int x = static_cast<int>(std::floor(centre.x - reach)); x < centre.x + reach; ++x) {
        for (int z = static_cast<int>(std::floor(centre.z - reach)); z < centre.z + reach; ++z) {
            const Vec3i address{x, 0, z};
            if (generatedChunks.contains(address)) continue;
            // Distance is measured to the chunk's centre, which for chunk 0 of width 8 lies at 3.
            const float dx = w * (x + 0.5f) - 1 - tx;
            const float dz = w * (z + 0.5f) - 1 - tz;
            const float distance = std::sqrt(dx * dx + dz * dz);
            if (distance < Range && distance < nearestDistance) {
                found = true;
                nearest = address;
                nearestDistance = distance;
            }
        }
    }
    if (found) CreateChunk(nearest, stop);
    return found;
}

void ChunkGenerator::CreateChunk(Vec3i address, std::stop_token stop) {
    const int half = ChunkSize / 2;
    // With chunks of 4, address (1, 0, -1) gives the centre (6, 2, -2) and a limit of 24.
    map.rangeLimitCenter = address * ChunkSize + Vec3i{half, half, half};
    map.RangeLimit = static_cast<float>(ChunkSize + 20);
    if (!map.Collapse(address * ChunkSize, {ChunkSize, map.Height, ChunkSize}, stop)) {
        throw std::runtime_error(fmt::format("the chunk at ({}, {}) could not be solved", address.x, address.z));
    }
    // Reached only after a full solve: a stopped or failed chunk throws first and stays missing,
    // so a later search can pick it again.
    generatedChunks.insert(address);
}

std::vector<Slot*> ChunkGenerator::GetSlotsInChunk(Vec3i address) {
    std::vector<Slot*> slots;
    const Vec3i origin = address * ChunkSize;
    for (int x = 0; x < ChunkSize; ++x) {
        for (int y = 0; y < map.Height; ++y) {
            for (int z = 0; z < ChunkSize; ++z) {
                if (Slot* slot = map.GetSlot(origin + Vec3i{x, y, z})) slots.push_back(slot);
            }
        }
    }
    return slots;
}

// CollapseStopped is itself a std::exception, so its handler must come first, or a plain stop
// would mark the generator failed.
bool ChunkGenerator::Step(std::stop_token stop) {
    if (failed) return false;
    try {
        Generate(stop);
        return true;
    } catch (const CollapseStopped&) {
        return false;  // asked to stop: not an error
    } catch (const std::exception& e) {
        engine::log::Error("Map generation stopped: {}.", e.what());
        failed = true;
        return false;
    }
}

void ChunkGenerator::Start() {
    if (Running() || failed) return;
    worker = std::jthread([this](std::stop_token stop) { Work(stop); });
}

// Call it without holding the map's mutex: the worker may be waiting for that mutex, and the join
// would then never return.
void ChunkGenerator::Stop() {
    if (!Running()) return;
    worker.request_stop();
    worker.join();
    worker = {};
}

void ChunkGenerator::Work(std::stop_token stop) {
    while (!stop.stop_requested()) {
        {
            std::lock_guard lock(map.Mutex);
            if (!Step(stop)) return;
        }
        std::unique_lock lock(pauseMutex);
        // The map's mutex is already free here, so others can use the map. The predicate stays
        // false, so only the timeout or a stop ends the wait.
        pause.wait_for(lock, stop, kPause, [] { return false; });
    }
}

}  // namespace procmap
