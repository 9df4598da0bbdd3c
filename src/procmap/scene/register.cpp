/*
 * Registers the map's scene components with the engine's type registry, each under its class name
 * without the namespace.
 */
#include "procmap/scene/register.h"

#include "procmap/scene/area_selector.h"
#include "procmap/scene/culling_data.h"
#include "procmap/scene/generate_map_near_player.h"
#include "procmap/scene/map_behaviour.h"
#include "procmap/scene/occlusion_culling.h"
#include "procmap/scene/range_culling.h"
#include "procmap/scene/slot_inspector.h"

void RegisterProcmapSceneTypes() {
    using engine::TypeRegistry;
    // The string is spelled apart from the class, so renaming a class leaves its registered name
    // unchanged until the string is edited too.
    TypeRegistry::Register<procmap::MapBehaviour>("MapBehaviour");
    TypeRegistry::Register<procmap::CullingData>("CullingData");
    TypeRegistry::Register<procmap::GenerateMapNearPlayer>("GenerateMapNearPlayer");
    TypeRegistry::Register<procmap::OcclusionCulling>("OcclusionCulling");
    TypeRegistry::Register<procmap::RangeCulling>("RangeCulling");
    TypeRegistry::Register<procmap::AreaSelector>("AreaSelector");
    TypeRegistry::Register<procmap::SlotInspector>("SlotInspector");
}
