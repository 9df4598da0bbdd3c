/*
 * Checks that the chunk generator solves a town map chunk by chunk, nearest to the target first,
 * both when called directly and on its worker thread. The direct tests call Generate until nothing
 * is left in range; the worker tests start it, poll its progress under the map's lock and stop it.
 * Solved chunks are checked with FindMisfit, which must find nothing.
 */
#include "procmap/chunk_generator.h"

#include "platform/log/log.h"
#include "procmap/module.h"
#include "procmap/verify.h"
#include "test_modules.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace procmap {
namespace {

using testing::CurrentModules;

// The town's map as the demo makes it.
struct Town {
    // Declared before `map`, so the modules are current when the map is built and stay so until it
    // is destroyed.
    CurrentModules current{testing::Town()};
    InfiniteMap map{6, 7};

    Town() { map.ApplyBoundaryConstraints(testing::TownConstraints()); }
};

// Distance on the ground from a chunk's centre to the target, both relative to the map; height is
// ignored. A slot is 2 wide, so with ChunkSize 4 a chunk is 8 wide and chunk 0 has its centre at 8
// * 0.5 - 1 = 3. For a target at 13 and a map at 1, chunk 1 gives 11 - 12 = -1 along x.
float ChunkDistance(const ChunkGenerator& generator, Vec3i chunk) {
    const float w = static_cast<float>(generator.ChunkSize) * 2;
    const float dx = w * (chunk.x + 0.5f) - 1 - (generator.targetPosition.x - generator.mapPosition.x);
    const float dz = w * (chunk.z + 0.5f) - 1 - (generator.targetPosition.z - generator.mapPosition.z);
    return std::sqrt(dx * dx + dz * dz);
}

// Polls `done` under the map's lock; false when it did not happen within a generous while.
bool WaitFor(InfiniteMap& map, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        {
            // Held only for the check and let go before the sleep, so the worker can take it and
            // move on.
            std::lock_guard lock(map.Mutex);
            if (done()) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(ChunkGenerator, TheFirstSearchSolvesTheChunkNearestTheOrigin) {
    Town town;
    ChunkGenerator generator(town.map);
    ASSERT_TRUE(generator.Generate());
    EXPECT_EQ(generator.generatedChunks, (std::unordered_set<Vec3i>{{0, 0, 0}}));
    const std::vector<Slot*> slots = generator.GetSlotsInChunk({0, 0, 0});
    // Four by four columns of six layers make 96 slots. They are ordered by x, then y, then z, so
    // the slot at (x, y, z) has index 24x + 4y + z, as the three checks below sample.
    ASSERT_EQ(slots.size(), 4u * 6 * 4);
    EXPECT_EQ(slots[1]->Position, (Vec3i{0, 0, 1}));
    EXPECT_EQ(slots[4]->Position, (Vec3i{0, 1, 0}));
    EXPECT_EQ(slots[24]->Position, (Vec3i{1, 0, 0}));
    EXPECT_EQ(FindMisfit(slots), std::nullopt);
    EXPECT_GE(town.map.BuildQueue.size(), slots.size());
}

// With the target standing still every chunk whose centre is within range
// comes, nearest first, and then the searches find nothing more to do.
TEST(ChunkGenerator, AStillTargetGetsEveryChunkInRangeNearestFirst) {
    Town town;
    ChunkGenerator generator(town.map);
    generator.targetPosition = {13, 5, -6};
    generator.mapPosition = {1, 0, 2};

    std::vector<Vec3i> order;
    std::unordered_set<Vec3i> seen;
    // generatedChunks is unordered, so the order is recovered by noting after each search which
    // chunk is new.
    while (generator.Generate()) {
        for (Vec3i chunk : generator.generatedChunks) {
            if (seen.insert(chunk).second) order.push_back(chunk);
        }
        ASSERT_EQ(order.size(), seen.size());
    }
    std::unordered_set<Vec3i> expected;
    for (int x = -10; x <= 10; ++x) {
        for (int z = -10; z <= 10; ++z) {
            // Range is exclusive: a chunk exactly at that distance is not expected.
            if (ChunkDistance(generator, {x, 0, z}) < generator.Range) expected.insert({x, 0, z});
        }
    }
    EXPECT_EQ(seen, expected);
    for (size_t i = 1; i < order.size(); ++i) {
        // Equal distances may come in either order, hence less or equal.
        EXPECT_LE(ChunkDistance(generator, order[i - 1]), ChunkDistance(generator, order[i])) << i;
    }
    EXPECT_FALSE(generator.Generate());

    // The town: rock at the bottom, the street on layer 1, nothing but air on top.
    for (Vec3i chunk : order) {
        const std::vector<Slot*> slots = generator.GetSlotsInChunk(chunk);
        ASSERT_EQ(FindMisfit(slots), std::nullopt);
        for (Slot* slot : slots) {
            const std::string& prototype = slot->Module->Prototype->Name;
            if (slot->Position.y == 0) {
                EXPECT_EQ(prototype, "Solid");
            } else if (slot->Position.y >= 2) {
                EXPECT_EQ(prototype, "Air");
            }
        }
    }
}

TEST(ChunkGenerator, TheWorkerGrowsTheMapUntilStopped) {
    Town town;
    ChunkGenerator generator(town.map);
    engine::log::Capture capture;
    generator.Start();
    EXPECT_TRUE(generator.Running());
    // The worker writes this set while the test reads it, so both this check and the target change
    // below take the map's lock.
    ASSERT_TRUE(WaitFor(town.map, [&] { return generator.generatedChunks.size() >= 3; }));
    // Moving the target moves the work.
    {
        std::lock_guard lock(town.map.Mutex);
        generator.targetPosition = {400, 0, 0};
    }
    // With chunks 8 wide, chunk 50 has its centre at 8 * 50.5 - 1 = 403, the nearest to a target
    // at 400.
    ASSERT_TRUE(WaitFor(town.map, [&] { return generator.generatedChunks.contains({50, 0, 0}); }));
    generator.Stop();
    EXPECT_FALSE(generator.Running());
    // Read without the lock, since Stop has ended the work; the unchanged count after the pause
    // confirms it.
    const size_t count = generator.generatedChunks.size();
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_EQ(generator.generatedChunks.size(), count);
    EXPECT_TRUE(capture.Errors().empty());
    for (Vec3i chunk : generator.generatedChunks) ASSERT_EQ(FindMisfit(generator.GetSlotsInChunk(chunk)), std::nullopt);

    // It starts again from where it stopped.
    generator.Start();
    ASSERT_TRUE(WaitFor(town.map, [&] { return generator.generatedChunks.size() > count; }));
}

TEST(ChunkGenerator, StoppingInterruptsTheWorkAtOnce) {
    Town town;
    // A range this wide keeps the worker busy for a long time.
    ChunkGenerator generator(town.map, 4, 2000);
    engine::log::Capture capture;
    generator.Start();
    ASSERT_TRUE(WaitFor(town.map, [&] { return !generator.generatedChunks.empty(); }));
    generator.Stop();
    EXPECT_FALSE(generator.Running());
    // Being stopped in the middle of a search is not an error: nothing is logged and the generator
    // can go on.
    EXPECT_FALSE(generator.Failed());
    EXPECT_TRUE(capture.Errors().empty());
    // Whatever was cut short is finished by the next search.
    ASSERT_TRUE(generator.Step());
}

// A map whose storage gives out past x = 8.
class BrokenMap : public InfiniteMap {
public:
    using InfiniteMap::InfiniteMap;
    Slot* GetSlot(Vec3i position) override {
        // Position 8 itself already throws; 7 is the last x that gets a slot. With four slots to a
        // side, 8 is where chunk 2 begins.
        if (position.x >= 8) throw std::runtime_error("out of slot memory");
        return InfiniteMap::GetSlot(position);
    }
};

TEST(ChunkGenerator, AnErrorOnTheWorkerIsLoggedOnceAndEndsGeneration) {
    // Same setup as Town, spelled out because the map's type differs; the modules must again come
    // before the map.
    CurrentModules current(testing::Town());
    BrokenMap map(6, 7);
    map.ApplyBoundaryConstraints(testing::TownConstraints());
    ChunkGenerator generator(map);
    engine::log::Capture capture;
    generator.Start();
    ASSERT_TRUE(WaitFor(map, [&] { return generator.Failed(); }));
    generator.Stop();
    EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"Map generation stopped: out of slot memory."}));
    // A failure is final for this generator: Step refuses, and Start neither runs the worker nor
    // logs a second line.
    EXPECT_FALSE(generator.Step());
    generator.Start();
    EXPECT_FALSE(generator.Running());
    EXPECT_EQ(capture.Errors().size(), 1u);
}

}  // namespace
}  // namespace procmap
