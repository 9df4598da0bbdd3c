/*
 * Turns the object's transform into a box of cells by halving its world units and rounding, then
 * cuts the vertical extent to the map's layers.
 */
#include "procmap/scene/area_selector.h"

#include "procmap/scene/map_behaviour.h"

#include <algorithm>
#include <cmath>

namespace procmap {
namespace {

Vec3i Halved(engine::Vec3 v) {
    return {static_cast<int>(std::round(v.x / 2)), static_cast<int>(std::round(v.y / 2)),
            static_cast<int>(std::round(v.z / 2))};
}

}  // namespace

int AreaSelector::Height() const { return Map ? Map->MapHeight : 1; }

Vec3i AreaSelector::StartPosition() const {
    Vec3i start = Halved(transform().position());
    start.y = std::clamp(start.y, 0, std::max(0, Height() - 1));
    return start;
}

Vec3i AreaSelector::Size() const {
    Vec3i size = Halved(transform().lossyScale());
    const Vec3i start = StartPosition();
    // With 6 layers, a start at 4 and a height of 3 reach 7, so the height becomes 2.
    if (start.y + size.y >= Height()) size.y = std::max(0, Height() - start.y);
    return size;
}

}  // namespace procmap
