/*
 * Fits the player to the demo and polls its keys. Update retries the fitting until a player
 * exists, and the stored flight component then marks it as done. The culling keys flip components
 * on the map, while the counter gathers its numbers from the map, its culling data and its
 * generator.
 */
#include "procmap/demo/map_demo.h"

#include "platform/input/input.h"
#include "platform/physics/character_controller.h"
#include "platform/scene/world.h"
#include "player/gms_player.h"
#include "procmap/demo/flight_controller.h"
#include "procmap/scene/culling_data.h"
#include "procmap/scene/generate_map_near_player.h"
#include "procmap/scene/map_behaviour.h"
#include "procmap/scene/occlusion_culling.h"
#include "procmap/scene/range_culling.h"

#include <fmt/format.h>

namespace procmap {
namespace {

// A component the map or player lacks reads as "off", just like a disabled one.
const char* OnOff(const engine::Component* c) { return c && c->enabled() ? "on" : "off"; }

}  // namespace

bool MapDemo::FitWalker() {
    if (flight) return true;
    GMSPlayer* walker = GMSPlayer::Instance().get();
    if (!walker) return false;
    if (auto* capsule = walker->GetComponent<engine::CharacterController>()) {
        capsule->SetHeight(WalkerHeight);
        capsule->SetRadius(WalkerRadius);
        capsule->SetStepOffset(StepOffset);
    }
    // The eye offset is set along with the capsule. With the default height of 1.1, the hit
    // distance below comes to 0.55 + 0.3 = 0.85.
    walker->playerViewYOffset = EyeOffset;
    // Jumps stop 0.3 short of a ceiling, as on the full-size body.
    walker->minHit = WalkerHeight / 2 + 0.3f;
    flight = walker->gameObject().AddComponent<FlightController>();
    flight->firstPersonController = walker;
    flight->Map = Map;
    // The walker keeps control until the fly key enables this component.
    flight->SetEnabled(false);
    return true;
}

void MapDemo::Toggle(engine::Component* culling) {
    if (culling) culling->SetEnabled(!culling->enabled());
}

void MapDemo::ShowCounts() {
    if (!Counter || !Map) return;
    const CullingData* culling = Map->cullingData.get();
    const GenerateMapNearPlayer* generation = Map->GetComponent<GenerateMapNearPlayer>();
    size_t chunks = 0;
    if (generation && generation->generator() && Map->Map) {
        // The worker holds this mutex for a whole chunk solve, so waiting for it could stall the
        // frame. When it is taken, the old text stays.
        std::unique_lock lock(Map->Map->Mutex, std::try_to_lock);
        if (!lock) return;  // counted again in a moment
        chunks = generation->generator()->generatedChunks.size();
    }
    Counter->SetText(fmt::format(
        "chunks {}   blocks {}   rooms {}   portals {}   drawn {}\n[M] fly {}   [O] occlusion {}   [R] range {}", chunks,
        Map->BuiltBlocks(), culling ? culling->RoomCount() : 0, culling ? culling->PortalCount() : 0, Map->DrawnBlocks(),
        OnOff(flight.get()), OnOff(Map->GetComponent<OcclusionCulling>()), OnOff(Map->GetComponent<RangeCulling>())));
}

void MapDemo::Update() {
    const engine::Input& input = engine::Input::Main();
    // FitWalker must come first in the condition, because flight is null until it has succeeded.
    if (FitWalker() && input.GetKeyDown(FlyKey) && !flight->enabled()) flight->SetEnabled(true);
    if (Map && input.GetKeyDown(OcclusionKey)) Toggle(Map->GetComponent<OcclusionCulling>());
    if (Map && input.GetKeyDown(RangeKey)) Toggle(Map->GetComponent<RangeCulling>());
    // A few times a second is plenty for a person to read.
    if (engine::Time::unscaledTime() >= nextCount) {
        // Unscaled time keeps the counter running when game time is slowed or paused. The next
        // time is set before counting, so a skipped count also waits 0.25 seconds.
        nextCount = engine::Time::unscaledTime() + 0.25f;
        ShowCounts();
    }
}

}  // namespace procmap
