/*
 * Registers the procedural map's component types, each under its class name without the namespace.
 */
#include "procmap/demo/register.h"

#include "core/registrar.h"
#include "procmap/demo/flight_controller.h"
#include "procmap/demo/map_demo.h"
#include "procmap/scene/area_selector.h"
#include "procmap/scene/culling_data.h"
#include "procmap/scene/generate_map_near_player.h"
#include "procmap/scene/map_behaviour.h"
#include "procmap/scene/occlusion_culling.h"
#include "procmap/scene/range_culling.h"
#include "procmap/scene/slot_inspector.h"

void RegisterProcmap(Registrar& r) {
    // The names are written out as strings, so renaming a class does not change its registered
    // name until the string is edited as well.
    r.Type<procmap::MapBehaviour>("MapBehaviour");
    r.Type<procmap::CullingData>("CullingData");
    r.Type<procmap::GenerateMapNearPlayer>("GenerateMapNearPlayer");
    r.Type<procmap::OcclusionCulling>("OcclusionCulling");
    r.Type<procmap::RangeCulling>("RangeCulling");
    r.Type<procmap::AreaSelector>("AreaSelector");
    r.Type<procmap::SlotInspector>("SlotInspector");
    r.Type<procmap::FlightController>("FlightController");
    r.Type<procmap::MapDemo>("MapDemo");
}
