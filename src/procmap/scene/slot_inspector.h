#pragma once
// Where an authoring tool hooks in to show the slot under the cursor of the
// map beside it. The game gives it no behaviour.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace procmap {

class MapBehaviour;

class SlotInspector : public engine::Component {
public:
    engine::Ref<class MapBehaviour> Map;

    static void Reflect(engine::Fields<SlotInspector>& f) { f("MapBehaviour", &SlotInspector::Map); }
};

}  // namespace procmap
