#pragma once
// A map object (MapBehaviour and CullingData) in a world of its own, with a
// few hand-made blocks from tests/procmap/scene/content: slots are set to a
// module directly and built, so a test lays out exactly the rooms it needs.

#include "platform/render/camera.h"
#include "platform/render/register.h"
#include "platform/render/render_system.h"
#include "platform/scene/resources.h"
#include "platform/scene/world.h"
#include "procmap/module.h"
#include "procmap/scene/culling_data.h"
#include "procmap/scene/map_behaviour.h"

#include <gtest/gtest.h>

#include <memory>

namespace procmap::testing {

enum Block { Street, Room, Door, Divider, Air, TurnedStreet };

// Street: outside, sides "2". Room: inside, open sides "3". Door: a room
// piece whose Left face is a door onto the street. Divider: a room piece
// whose Right face is a doorway into the next room. Air builds nothing.
inline ModuleData TestBlocks() {
    ModuleData data;
    auto prototype = [&](const char* name, bool interior, int sides) -> ModulePrototype& {
        ModulePrototype& p = data.Prototypes.emplace_back();
        p.Name = name;
        p.IsInterior = interior;
        for (HorizontalFaceDetails* face : {&p.Left, &p.Back, &p.Right, &p.Forward}) face->Connector = sides;
        p.Up.Connector = p.Down.Connector = 1;
        return p;
    };
    data.Prototypes.reserve(5);
    prototype("Street", false, 2);
    prototype("Room", true, 3);
    ModulePrototype& door = prototype("Door", true, 3);
    door.Left.Connector = 2;
    door.Left.IsOcclusionPortal = true;
    prototype("Divider", true, 3).Right.IsOcclusionPortal = true;
    ModulePrototype& air = prototype("Air", false, 0);
    air.Spawn = false;
    const std::pair<int, int> modules[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}};
    for (auto [p, rotation] : modules) {
        Module& m = data.Modules.emplace_back();
        m.Prototype = &data.Prototypes[static_cast<size_t>(p)];
        m.Name = m.Prototype->Name + " R" + std::to_string(rotation);
        m.Rotation = rotation;
        m.Index = static_cast<int>(data.Modules.size()) - 1;
    }
    for (Module& m : data.Modules) {
        for (auto& set : m.PossibleNeighbors) set = ModuleSet(static_cast<int>(data.Modules.size()), true);
    }
    data.RebuildNeighborArrays();
    return data;
}

class MapFixture : public ::testing::Test {
protected:
    MapFixture() : blocks(TestBlocks()) {
        engine::RegisterRenderTypes();
        engine::Resources::SetRoot(std::string(SHOOTER_TEST_DATA_DIR) + "/content");
        blocks.MakeCurrent();
        object = world.CreateObject("Map");
        map = object->AddComponent<MapBehaviour>();
        culling = object->AddComponent<CullingData>();
        map->BlockTemplates = "Blocks";
        map->Map = std::make_unique<InfiniteMap>(2, 1);
        map->cullingData = culling;
        culling->Initialize();
    }
    ~MapFixture() override { ModuleData::Current = {}; }

    const Module& module(Block b) const { return blocks.Modules[static_cast<size_t>(b)]; }
    // Sets the slot to `b` and builds it, as the builder does with a collapsed slot.
    Slot& Place(Vec3i position, Block b) {
        Slot& slot = *map->Map->GetSlot(position);
        slot.Module = &module(b);
        map->BuildSlot(slot);
        return slot;
    }
    // Whether the block at `position` has every renderer on.
    bool Drawn(Vec3i position) const {
        engine::GameObject* block = map->SlotObject(position);
        if (!block || !block->activeInHierarchy()) return false;
        for (auto* r : block->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            if (!r->enabled()) return false;
        }
        return true;
    }
    // Whether the inside (untagged renderers) of the block at `position` is drawn.
    bool InsideDrawn(Vec3i position) const {
        engine::GameObject* block = map->SlotObject(position);
        return block && block->activeInHierarchy() && block->GetComponent<engine::MeshRenderer>()->enabled();
    }

    ModuleData blocks;
    engine::World world;
    engine::GameObject* object;
    MapBehaviour* map;
    CullingData* culling;
};

}  // namespace procmap::testing
