/*
 * Runs the map's life in the scene: Initialize clears what was there, loads the modules and makes
 * a new map, and Update drains its build queue in batches. BuildSlot replaces the object of one
 * cell and keeps slotObjects and culling in step, with culling finding blocks through SlotObject.
 * Clear and OnDestroy raise MapClearing first, so that listeners stop before anything is taken
 * down.
 */
#include "procmap/scene/map_behaviour.h"

#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/template_builder.h"
#include "platform/scene/world.h"
#include "procmap/scene/culling_data.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace procmap {

// The map's object lies at the centre of cell (0, 0, 0) in x and z but at its bottom in y, hence
// the half block. Rotation and scale of the object play no part.
engine::Vec3 MapBehaviour::GetWorldspacePosition(Vec3i p) const {
    const float b = AbstractMap::BLOCK_SIZE;
    return transform().position() + engine::Vec3{0, b / 2, 0} + engine::Vec3{p.x * b, p.y * b, p.z * b};
}

Vec3i MapBehaviour::GetMapPosition(engine::Vec3 w) const {
    const engine::Vec3 m = transform().position();
    const float b = AbstractMap::BLOCK_SIZE;
    // Half a block is added in x and z only, as cells are centred there but start at their floor
    // in y: an offset of 0.6 blocks gives cell 1 in x and cell 0 in y.
    return {static_cast<int>(std::floor((w.x - m.x) / b + 0.5f)), static_cast<int>(std::floor((w.y - m.y) / b)),
            static_cast<int>(std::floor((w.z - m.z) / b + 0.5f))};
}

void MapBehaviour::Initialize() {
    // Also leaves Map null when the load below fails, which is what Initialized reports.
    Clear();
    const std::string path = (engine::Resources::Root() / ModuleData).string();
    moduleData = procmap::ModuleData::Load(path);
    if (!moduleData) {
        engine::log::Error("MapBehaviour on '{}': no module data in '{}'; the map stays empty.", gameObject().name(),
                           ModuleData);
        return;
    }
    moduleData->MakeCurrent();
    Map = std::make_unique<InfiniteMap>(MapHeight,
                                        Seed == 0 ? std::nullopt : std::optional<uint64_t>(static_cast<uint64_t>(Seed)));
    if (ApplyBoundaryConstraints && !BoundaryConstraints.empty()) Map->ApplyBoundaryConstraints(BoundaryConstraints);
    cullingData = GetComponent<CullingData>();
    if (cullingData) cullingData->Initialize();
}

void MapBehaviour::Clear() {
    MapClearing.Invoke();
    // Walks a copy, because destroying a child changes the list of children.
    for (engine::Transform* child : std::vector<engine::Transform*>(transform().children())) {
        world().DestroyImmediate(&child->gameObject());
    }
    slotObjects.clear();
    templates.clear();
    Map.reset();
    ReleaseModules();
    // Rooms hold raw pointers to slots of the map just dropped, so culling has to forget them.
    if (cullingData) cullingData->Initialize();
}

const engine::Prefab* MapBehaviour::TemplateOf(const ModulePrototype& prototype) {
    auto it = templates.find(&prototype);
    if (it == templates.end()) {
        // Loading logs a missing template once; the prototype then builds nothing.
        it = templates.emplace(&prototype, engine::Resources::Load(BlockTemplates + "/" + prototype.Name)).first;
    }
    return it->second.get();
}

engine::GameObject* MapBehaviour::SlotObject(Vec3i position) const {
    auto it = slotObjects.find(position);
    return it == slotObjects.end() ? nullptr : it->second.get();
}

int MapBehaviour::DrawnBlocks() const {
    int drawn = 0;
    for (const auto& [position, block] : slotObjects) {
        (void)position;
        if (!block || !block->activeInHierarchy()) continue;
        const auto renderers = block->GetComponentsInChildren<engine::MeshRenderer>();
        // The test for an empty list is needed because all_of is true for no renderers, which
        // would count a block that draws nothing.
        drawn += !renderers.empty() && std::all_of(renderers.begin(), renderers.end(),
                                                   [](const engine::MeshRenderer* r) { return r->enabled(); });
    }
    return drawn;
}

bool MapBehaviour::BuildSlot(Slot& slot) {
    if (auto it = slotObjects.find(slot.Position); it != slotObjects.end()) {
        // Comes before the object is destroyed and erased, since RemoveSlot asks SlotObject for
        // it.
        if (cullingData) cullingData->RemoveSlot(slot);
        if (it->second) world().DestroyImmediate(it->second.get());
        slotObjects.erase(it);
    }
    // Checked after the old block is gone, so a slot that is no longer collapsed loses its object
    // and builds nothing.
    if (!slot.Collapsed() || !slot.Module->Prototype->Spawn) return false;
    const engine::Prefab* prefab = TemplateOf(*slot.Module->Prototype);
    if (!prefab) return false;

    const Vec3i p = slot.Position;
    // Each rotation step is a quarter turn about y, so a Rotation of 3 gives 270 degrees.
    engine::GameObject* block = engine::Instantiate(
        *prefab, GetWorldspacePosition(p), engine::Quat::Euler(0, 90.0f * slot.Module->Rotation, 0), &transform());
    if (!block) return false;
    block->SetName(fmt::format("{} ({}, {}, {})", slot.Module->Prototype->Name, p.x, p.y, p.z));
    // Recorded before AddSlot, which fetches the block through SlotObject.
    slotObjects[p] = block;
    if (cullingData) cullingData->AddSlot(slot);
    return true;
}

void MapBehaviour::BuildFromQueue(int limit) {
    int built = 0;
    while (!Map->BuildQueue.empty() && built < limit) {
        Slot* slot = Map->BuildQueue.front();
        Map->BuildQueue.pop_front();
        // Slots that build nothing leave the count alone: with a limit of 50, 20 such slots ahead
        // of 50 blocks make one call take 70 from the queue.
        if (BuildSlot(*slot)) ++built;
    }
}

void MapBehaviour::BuildAllSlots() {
    if (!Map) return;
    BuildFromQueue(std::numeric_limits<int>::max());
    if (cullingData) cullingData->ClearOutdatedSlots();
}

void MapBehaviour::Update() {
    if (!Map) return;
    std::unique_lock lock(Map->Mutex, std::try_to_lock);
    if (!lock) return;  // a chunk is being solved: build next frame
    BuildFromQueue(BuildsPerFrame);
    // Run after the batch, so that the blocks of dissolved rooms are sorted once, with the new
    // neighbours in place.
    if (cullingData) cullingData->ClearOutdatedSlots();
}

void MapBehaviour::OnDestroy() {
    MapClearing.Invoke();
    ReleaseModules();
}

// No map runs on our module list any more: nobody may reach it once it goes.
void MapBehaviour::ReleaseModules() {
    // Comparing the data pointers leaves the current list alone when another map has put its own
    // there since.
    if (moduleData && procmap::ModuleData::Current.data() == moduleData->Modules.data()) {
        procmap::ModuleData::Current = {};
    }
}

}  // namespace procmap
