#pragma once
// The procedural map's demo scene around the game's player: it fits the
// player's body to the town's small doors, gives it the flying camera (M),
// switches occlusion culling (O) and range culling (R) so that a person can
// see what each hides, and shows a counter of chunks, built blocks, rooms,
// portals and drawn blocks.

#include "platform/input/key.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/text.h"

namespace procmap {

class FlightController;
class MapBehaviour;

class MapDemo : public engine::Component {
public:
    static constexpr engine::Key FlyKey = engine::Key::M;
    static constexpr engine::Key OcclusionKey = engine::Key::O;
    static constexpr engine::Key RangeKey = engine::Key::R;

    engine::Ref<MapBehaviour> Map;
    engine::Ref<engine::Text> Counter;
    // The walker the town is built for: a capsule this tall and wide, eyes this far above its centre.
    float WalkerHeight = 1.1f;
    float WalkerRadius = 0.3f;
    float EyeOffset = 0.35f;
    float StepOffset = 0.35f;

    static void Reflect(engine::Fields<MapDemo>& f) {
        f("Map", &MapDemo::Map)("Counter", &MapDemo::Counter)("WalkerHeight", &MapDemo::WalkerHeight)(
            "WalkerRadius", &MapDemo::WalkerRadius)("EyeOffset", &MapDemo::EyeOffset)("StepOffset", &MapDemo::StepOffset);
    }

protected:
    void Update() override;

private:
    // Once the game's player is there: resized, with a flying camera beside its walker.
    bool FitWalker();
    void Toggle(engine::Component* culling);
    void ShowCounts();

    engine::Ref<FlightController> flight;
    float nextCount = 0;
};

}  // namespace procmap
