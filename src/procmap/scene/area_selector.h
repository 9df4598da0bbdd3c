#pragma once
// Marks out a box of the map with its object's position and scale, for the
// tools that solve or clear a chosen area: StartPosition is the cell at the
// object, Size the cells its scale covers, kept within the map's layers.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "procmap/geometry.h"

namespace procmap {

class MapBehaviour;

class AreaSelector : public engine::Component {
public:
    engine::Ref<class MapBehaviour> Map;

    Vec3i StartPosition() const;
    Vec3i Size() const;

    static void Reflect(engine::Fields<AreaSelector>& f) { f("MapBehaviour", &AreaSelector::Map); }

private:
    int Height() const;
};

}  // namespace procmap
