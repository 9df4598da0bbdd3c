#pragma once
// The scene side of the endless map: owns the InfiniteMap and its module
// data, applies the boundary constraints, converts between grid and world
// positions, and builds a scene object for every collapsed slot from the
// block template of its prototype, at most BuildsPerFrame a frame, handing
// each built block to the CullingData beside it.
//
// Block templates are looked up as <BlockTemplates>/<prototype name>; a
// prototype that builds nothing (Spawn false) needs none. The frame's
// building takes the map's mutex only when it is free, so a chunk being
// solved on the generator's worker never stalls a frame: the batch waits
// for the next one.

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/resources.h"
#include "platform/scene/type_registry.h"
#include "procmap/infinite_map.h"
#include "procmap/module.h"
#include "procmap/scene/constraint_fields.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace procmap {

class CullingData;

class MapBehaviour : public engine::Component {
public:
    static constexpr int BuildsPerFrame = 50;

    int MapHeight = 6;
    std::vector<BoundaryConstraint> BoundaryConstraints;
    bool ApplyBoundaryConstraints = true;
    // The module data file, relative to the content folder.
    std::string ModuleData = "Procmap/Town.moduledata.json";
    // The resource folder of the blocks' templates.
    std::string BlockTemplates = "Prefabs/Procmap/Town";
    // 0 for a new map every run.
    int Seed = 0;
    bool VisualizeSlots = false;  // editor visualisation only

    // None before Initialize and after Clear.
    std::unique_ptr<InfiniteMap> Map;
    engine::Ref<CullingData> cullingData;
    // Raised before the map goes away, so that whoever runs work on it stops first.
    engine::Event MapClearing;

    bool Initialized() const { return Map != nullptr; }
    engine::Vec3 GetWorldspacePosition(Vec3i position) const;
    Vec3i GetMapPosition(engine::Vec3 worldSpacePosition) const;

    // Loads the module data (logged when it cannot be), makes a fresh map
    // with the constraints applied, and readies culling.
    void Initialize();
    // Destroys every built block at once and drops the map.
    void Clear();
    // Builds (or rebuilds) the slot's block; false when it builds nothing.
    bool BuildSlot(Slot& slot);
    // Drains the build queue without a limit; the caller holds the map's mutex.
    void BuildAllSlots();
    // The object built for a slot, or null.
    engine::GameObject* SlotObject(Vec3i position) const;
    int BuiltBlocks() const { return static_cast<int>(slotObjects.size()); }
    // Built blocks drawn whole: active, with every renderer on (a house
    // piece whose room is hidden draws only its shell, and does not count).
    int DrawnBlocks() const;

    static void Reflect(engine::Fields<MapBehaviour>& f) {
        f("MapHeight", &MapBehaviour::MapHeight)("BoundaryConstraints", &MapBehaviour::BoundaryConstraints)(
            "ApplyBoundaryConstraints", &MapBehaviour::ApplyBoundaryConstraints)("ModuleData", &MapBehaviour::ModuleData)(
            "BlockTemplates", &MapBehaviour::BlockTemplates)("Seed", &MapBehaviour::Seed)(
            "VisualizeSlots", &MapBehaviour::VisualizeSlots);
    }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // Builds from the front of the queue until `limit` blocks are built.
    void BuildFromQueue(int limit);
    const engine::Prefab* TemplateOf(const ModulePrototype& prototype);
    void ReleaseModules();

    std::optional<procmap::ModuleData> moduleData;
    std::unordered_map<const ModulePrototype*, engine::Ref<engine::Prefab>> templates;
    std::unordered_map<Vec3i, engine::Ref<engine::GameObject>> slotObjects;
};

}  // namespace procmap
