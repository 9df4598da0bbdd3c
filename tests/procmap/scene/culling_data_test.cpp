/*
 * Checks how placed blocks are grouped into rooms, chunks and portals for culling. Placing a block
 * updates the culling data at once: open faces merge neighbouring cells into one room, while a
 * doorway keeps them apart and links them by a portal. Removing a block dissolves its whole room,
 * and the cells left over wait in a set until they are cleared.
 */
#include "procmap/scene/culling_data.h"

#include "map_fixture.h"
#include "platform/log/log.h"
#include "procmap/orientations.h"

#include <gtest/gtest.h>

namespace procmap {
namespace {

using testing::Divider;
using testing::Door;
using testing::MapFixture;
using testing::Room;
using testing::Street;

using CullingRooms = MapFixture;

TEST_F(CullingRooms, OpenFacesJoinRoomsAndABridgeMergesThem) {
    Place({0, 0, 0}, Room);
    Place({2, 0, 0}, Room);
    EXPECT_EQ(culling->RoomCount(), 2u);
    EXPECT_NE(culling->GetRoom({0, 0, 0}), culling->GetRoom({2, 0, 0}));
    Place({1, 0, 0}, Room);
    ASSERT_EQ(culling->RoomCount(), 1u);
    // The qualifier is needed because plain Room here names the fixture's block, not the culling
    // type.
    procmap::Room* room = culling->GetRoom({1, 0, 0});
    EXPECT_EQ(culling->GetRoom({0, 0, 0}), room);
    EXPECT_EQ(culling->GetRoom({2, 0, 0}), room);
    EXPECT_EQ(room->Slots.size(), 3u);
    EXPECT_EQ(room->Renderers.size(), 3u);  // the tagged shells are drawn with the outside
    EXPECT_EQ(culling->getChunk({0, 0, 0}).Renderers.size(), 3u);
    EXPECT_EQ(culling->PortalCount(), 0u);
}

// A chunk size from content that holds no cells would divide by zero.
TEST_F(CullingRooms, AChunkSizeThatHoldsNoCellsIsReportedAndReplaced) {
    engine::log::Capture capture;
    culling->ChunkSize = 0;
    culling->Initialize();
    EXPECT_TRUE(capture.Contains("a ChunkSize of 0 holds no cells"));
    Place({-4, 0, 5}, Room);
    // The replacement size is 3, and division rounds down: -4 / 3 gives -2, where truncation would
    // give -1, and 5 / 3 gives 1.
    EXPECT_EQ(culling->GetChunkAddress({-4, 0, 5}), (Vec3i{-2, 0, 1}));
    EXPECT_EQ(culling->RoomCount(), 1u);
}

TEST_F(CullingRooms, ADoorwayBetweenRoomsKeepsThemApartJoinedByAPortal) {
    Place({0, 0, 0}, Divider);
    Place({1, 0, 0}, Room);
    ASSERT_EQ(culling->RoomCount(), 2u);
    ASSERT_EQ(culling->PortalCount(), 1u);
    // Direction 3 from x 0 is the same face as direction 0 from x 1. Room1 is the room on the x 1
    // side.
    Portal* doorway = culling->getPortal({0, 0, 0}, 3);
    EXPECT_TRUE(doorway->IsInside());
    EXPECT_EQ(doorway->Room1, culling->GetRoom({1, 0, 0}));
    EXPECT_EQ(doorway->Room2, culling->GetRoom({0, 0, 0}));
    EXPECT_EQ(culling->GetRoom({0, 0, 0})->Portals, std::vector<Portal*>{doorway});
    EXPECT_EQ(culling->GetRoom({1, 0, 0})->Portals, std::vector<Portal*>{doorway});
}

TEST_F(CullingRooms, ADoorOntoTheStreetLeadsOutside) {
    Place({0, 0, 0}, Street);
    Place({1, 0, 0}, Door);
    ASSERT_EQ(culling->PortalCount(), 1u);
    Portal* door = culling->getPortal({1, 0, 0}, 0);
    EXPECT_FALSE(door->IsInside());
    // Only one side of this portal has a room, and GetRoom returns that one.
    EXPECT_EQ(door->GetRoom(), culling->GetRoom({1, 0, 0}));
    EXPECT_EQ(door->Position2, (Vec3i{0, 0, 0}));
    EXPECT_EQ(culling->getChunk({0, 0, 0}).Portals, std::vector<Portal*>{door});
    // The street's own side: no portal of its own, the same one from across.
    EXPECT_EQ(culling->getPortal({0, 0, 0}, 3), door);
}

TEST_F(CullingRooms, PortalsAreSharedByTheCellsOnBothSides) {
    for (int d = 0; d < 3; ++d) {
        const Vec3i across = Orientations::Direction[static_cast<size_t>(d + 3)];
        // Directions d and d + 3 are opposite, so the cell across reaches the same face through d.
        // No block is placed: the lookups themselves create the portals, and six lookups leave
        // only three.
        EXPECT_EQ(culling->getPortal({4, 0, 4}, d + 3), culling->getPortal(Vec3i{4, 0, 4} + across, d)) << d;
    }
    EXPECT_EQ(culling->PortalCount(), 3u);
}

TEST_F(CullingRooms, RemovingABlockDissolvesItsRoomAndTheRestComesBackNextFrame) {
    Place({0, 0, 0}, Room);
    Slot& middle = Place({1, 0, 0}, Room);
    Place({2, 0, 0}, Room);
    ASSERT_EQ(culling->RoomCount(), 1u);

    // The slot is emptied first, so BuildSlot has nothing to build and returns false, but it still
    // takes the old block out of the culling data.
    middle.Module = nullptr;
    EXPECT_FALSE(map->BuildSlot(middle));
    EXPECT_EQ(culling->RoomCount(), 0u);
    // The removed cell itself is not queued, only the two that still hold blocks.
    EXPECT_EQ(culling->outdatedSlots, (std::unordered_set<Vec3i>{{0, 0, 0}, {2, 0, 0}}));
    culling->ClearOutdatedSlots();
    EXPECT_EQ(culling->RoomCount(), 2u);
    EXPECT_TRUE(culling->outdatedSlots.empty());
    // With the bridge gone the two cells no longer touch, so they come back as separate rooms.
    EXPECT_NE(culling->GetRoom({0, 0, 0}), culling->GetRoom({2, 0, 0}));
    EXPECT_EQ(culling->GetRoom({1, 0, 0}), nullptr);
    EXPECT_TRUE(Drawn({0, 0, 0}));
    EXPECT_TRUE(Drawn({2, 0, 0}));
}

}  // namespace
}  // namespace procmap
