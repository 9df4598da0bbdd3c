/*
 * Checks how a map component turns slots into block objects, first by hand and then with the
 * generator's worker running. The MapBuilding tests assign modules themselves and build directly
 * or through the queue, so they can expect exact counts and positions. The Generation tests start
 * everything with the first world step, then move, disable, clear or destroy what the worker
 * depends on, and step frames against a deadline where they wait for it.
 */
#include "procmap/scene/map_behaviour.h"

#include "../test_modules.h"
#include "map_fixture.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/register.h"
#include "procmap/scene/generate_map_near_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace procmap {
namespace {

using testing::Air;
using testing::MapFixture;
using testing::Street;
using testing::TurnedStreet;

using MapBuilding = MapFixture;

TEST_F(MapBuilding, GridAndWorldPositionsConvertBothWays) {
    object->transform().SetPosition({10, -4, 2});
    // Cells are 2 units wide and a cell's world position is its centre, one unit above its floor.
    // With the object at (10, -4, 2), cell (1, 2, -3) gives x = 10 + 2, y = -4 + 4 + 1 and z = 2 -
    // 6.
    const std::pair<Vec3i, engine::Vec3> cases[] = {
        {{0, 0, 0}, {10, -3, 2}}, {{1, 2, -3}, {12, 1, -4}}, {{-5, 0, 4}, {0, -3, 10}}};
    for (auto [cell, world] : cases) {
        const engine::Vec3 w = map->GetWorldspacePosition(cell);
        EXPECT_EQ(w, world);
        EXPECT_EQ(map->GetMapPosition(w), cell);
        // Anywhere inside the cell is the cell.
        EXPECT_EQ(map->GetMapPosition(w + engine::Vec3{0.99f, 0.99f, -0.99f}), cell);
        EXPECT_EQ(map->GetMapPosition(w + engine::Vec3{0, -0.99f, 0}), cell);
    }
}

// At most 50 blocks a frame; air builds nothing and costs nothing.
TEST_F(MapBuilding, EachFrameBuildsABatchFromTheQueue) {
    for (int i = 0; i < 80; ++i) {
        Slot& slot = *map->Map->GetSlot({i, 0, 0});
        slot.Module = &module(i % 4 == 0 ? Air : Street);
        map->Map->BuildQueue.push_back(&slot);
    }
    world.Step(1.0f / 60);
    EXPECT_EQ(map->BuiltBlocks(), 50);
    // Entries 0 to 63 hold 48 streets and 16 air, 64 is air, and 65 and 66 are streets 49 and 50.
    // The batch ends there, leaving 13 entries with the last 10 streets.
    EXPECT_EQ(map->Map->BuildQueue.size(), 80u - 67);  // 50 streets and the 17 air among them
    world.Step(1.0f / 60);
    EXPECT_EQ(map->BuiltBlocks(), 60);
    EXPECT_TRUE(map->Map->BuildQueue.empty());
    EXPECT_EQ(map->SlotObject({0, 0, 0}), nullptr);
}

TEST_F(MapBuilding, ABlockIsNamedPlacedAndTurnedAsItsModuleSays) {
    Place({3, 1, -2}, TurnedStreet);
    engine::GameObject* block = map->SlotObject({3, 1, -2});
    ASSERT_NE(block, nullptr);
    // The name comes from the prototype; the module itself is called "Street R1".
    EXPECT_EQ(block->name(), "Street (3, 1, -2)");
    EXPECT_EQ(block->transform().parent(), &object->transform());
    EXPECT_EQ(block->transform().position(), (engine::Vec3{6, 3, -4}));
    // One quarter turn takes the block's forward (its marker) to +x.
    const engine::Vec3 marker = block->transform().children().front()->position();
    // The block's centre is at x = 6, so a marker one unit ahead of it lands at 7 and keeps the
    // centre's z.
    EXPECT_NEAR(marker.x, 7, 1e-5f);
    EXPECT_NEAR(marker.z, -4, 1e-5f);

    // Building it again replaces it; undone, it leaves nothing.
    Slot& slot = *map->Map->GetSlot({3, 1, -2});
    EXPECT_TRUE(map->BuildSlot(slot));
    EXPECT_EQ(map->BuiltBlocks(), 1);
    slot.Module = nullptr;
    // Without a module nothing is built, but the call still has to take down the old block.
    EXPECT_FALSE(map->BuildSlot(slot));
    EXPECT_EQ(map->BuiltBlocks(), 0);
}

TEST_F(MapBuilding, MissingModuleDataLeavesTheMapEmptyAndSaysSo) {
    map->ModuleData = "Procmap/Nowhere.moduledata.json";
    engine::log::Capture capture;
    map->Initialize();
    EXPECT_FALSE(map->Initialized());
    EXPECT_TRUE(capture.Contains("Procmap/Nowhere.moduledata.json"));
    // No assertion follows: the frame just has to run through with a map that failed to
    // initialize.
    world.Step(1.0f / 60);
}

// The town, generated around a target by the worker, as the demo runs it.
class Generation : public ::testing::Test {
protected:
    Generation() {
        engine::RegisterRenderTypes();
        engine::RegisterPhysicsTypes();
        engine::Resources::SetRoot(SHOOTER_ASSETS_DIR);
        engine::InstallPhysics(world);
        target = world.CreateObject("Viewer");
        object = world.CreateObject("Map");
        map = object->AddComponent<MapBehaviour>();
        map->Seed = 3;
        map->BoundaryConstraints = testing::TownConstraints();
        object->AddComponent<CullingData>();
        generation = object->AddComponent<GenerateMapNearPlayer>();
        generation->Target = target;
    }

    // Runs frames until `done` or a generous while has passed.
    bool FramesUntil(const std::function<bool()>& done) {
        // The deadline turns a stalled worker into a false result, which fails the caller's
        // assertion instead of hanging the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            world.Step(1.0f / 60);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    size_t Chunks() {
        // The worker may be running while the set is read, hence the lock. The generator must
        // exist, so call this after the first step and not after Clear.
        std::lock_guard lock(map->Map->Mutex);
        return generation->generator()->generatedChunks.size();
    }

    // First, so that it goes last: the world stops the worker before the module list goes.
    struct ForgetModules {
        ~ForgetModules() { ModuleData::Current = {}; }
    } forget;
    engine::World world;
    engine::GameObject* target;
    engine::GameObject* object;
    MapBehaviour* map;
    GenerateMapNearPlayer* generation;
};

TEST_F(Generation, TheFirstChunkIsBuiltAtStartAndTheWorkerFollowsTheTarget) {
    engine::log::Capture capture;
    world.Step(1.0f / 60);
    ASSERT_TRUE(map->Initialized());
    EXPECT_GE(map->BuiltBlocks(), 4 * 4 * 2);  // the first chunk's rock and street, built at once
    EXPECT_NE(map->SlotObject({0, 0, 0}), nullptr);
    EXPECT_TRUE(generation->generator()->Running());

    // At 2 units a cell, x = 120 is cell 60, far from the first chunk, so its block has to be
    // generated after the start.
    target->transform().SetPosition({120, 0, 0});
    ASSERT_TRUE(FramesUntil([&] { return map->SlotObject({60, 1, 0}) != nullptr; }));
    EXPECT_EQ(map->SlotObject({60, 1, 0})->transform().parent(), &object->transform());

    generation->SetEnabled(false);
    EXPECT_FALSE(generation->generator()->Running());
    const size_t chunks = Chunks();
    // Ten pauses of 15 ms give a worker that had not really stopped at least 150 ms to add a chunk
    // and change the count.
    for (int i = 0; i < 10; ++i) {
        world.Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    EXPECT_EQ(Chunks(), chunks);
    generation->SetEnabled(true);
    EXPECT_TRUE(generation->generator()->Running());
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(Generation, AChunkSizeThatHoldsNoCellsIsReportedAndReplaced) {
    engine::log::Capture capture;
    // Set before the first step, because the generator is created there.
    generation->ChunkSize = 0;
    world.Step(1.0f / 60);
    EXPECT_TRUE(capture.Contains("a ChunkSize of 0 holds no cells"));
    EXPECT_EQ(generation->generator()->ChunkSize, 4);
    EXPECT_NE(map->SlotObject({0, 0, 0}), nullptr);
}

TEST_F(Generation, TheWorkerStopsBeforeTheMapGoes) {
    world.Step(1.0f / 60);
    ASSERT_TRUE(generation->generator()->Running());
    // Clearing the map stops its generator first.
    map->Clear();
    EXPECT_EQ(generation->generator(), nullptr);
    EXPECT_FALSE(map->Initialized());
    EXPECT_TRUE(object->transform().children().empty());
}

TEST_F(Generation, DestroyingTheMapObjectStopsTheWorker) {
    world.Step(1.0f / 60);
    ASSERT_TRUE(generation->generator()->Running());
    // The map is not cleared beforehand, so destruction alone has to stop the worker. Afterwards
    // object, map and generation dangle and must not be used; the last step checks that the world
    // still runs.
    world.DestroyImmediate(object);
    world.Step(1.0f / 60);
}

}  // namespace
}  // namespace procmap
