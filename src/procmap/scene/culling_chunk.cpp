/*
 * Keeps a chunk's blocks in step with two independent switches: render range turns whole objects
 * active or inactive, while exterior visibility turns single renderers on or off. Blocks that
 * arrive later take the current state, and rooms have their own visibility passed on to them.
 */
#include "procmap/scene/culling_chunk.h"

#include "procmap/scene/map_behaviour.h"
#include "procmap/scene/room.h"
#include "procmap/slot.h"

#include <algorithm>

namespace procmap {

void Chunk::RecordRenderers(Vec3i position, const std::vector<engine::MeshRenderer*>& renderers) {
    // Dropping the cell's earlier entries first keeps a renderer from being listed twice when a
    // block is added again. The null block matches no living object, so ChunkObjects loses only
    // dead refs.
    RemoveBlock(position, nullptr);
    std::vector<engine::Ref<engine::MeshRenderer>>& recorded = renderersByPosition[position];
    for (engine::MeshRenderer* renderer : renderers) {
        // A new block takes the chunk's state, so one flag keeps telling the truth.
        renderer->SetEnabled(ExteriorBlocksVisible);
        recorded.emplace_back(renderer);
        Renderers.emplace_back(renderer);
    }
}

void Chunk::AddBlock(Vec3i position, engine::GameObject& block) {
    RecordRenderers(position, block.GetComponentsInChildren<engine::MeshRenderer>(true));
    ChunkObjects.emplace_back(&block);
    block.SetActive(InRenderRange);
}

void Chunk::RemoveBlock(Vec3i position, const engine::GameObject* block) {
    if (auto it = renderersByPosition.find(position); it != renderersByPosition.end()) {
        std::erase_if(Renderers, [&](const engine::Ref<engine::MeshRenderer>& r) {
            return !r || std::find(it->second.begin(), it->second.end(), r) != it->second.end();
        });
        renderersByPosition.erase(it);
    }
    std::erase_if(ChunkObjects, [&](const engine::Ref<engine::GameObject>& o) { return !o || o.get() == block; });
}

void Chunk::SetInRenderRange(bool value, const MapBehaviour& map) {
    InRenderRange = value;
    for (const auto& object : ChunkObjects) {
        if (object) object->SetActive(value);
    }
    // Interior blocks are never put in ChunkObjects, so they are reached through their rooms'
    // slots and the map.
    for (Room* room : Rooms) {
        for (Slot* slot : room->Slots) {
            if (engine::GameObject* block = map.SlotObject(slot->Position)) block->SetActive(value);
        }
    }
}

void Chunk::SetExteriorVisibility(bool value) {
    // Skipping an unchanged value works because RecordRenderers has already given newcomers this
    // state.
    if (ExteriorBlocksVisible == value) return;
    ExteriorBlocksVisible = value;
    for (const auto& renderer : Renderers) {
        if (renderer) renderer->SetEnabled(value);
    }
}

void Chunk::SetRoomVisibility(bool value) {
    for (Room* room : Rooms) room->SetVisibility(value);
}

}  // namespace procmap
