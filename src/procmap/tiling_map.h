#pragma once
// A finite map of Size.x * Size.y * Size.z slots. Periodic, it repeats
// horizontally (x and z wrap, y does not), which makes it the template column
// of the infinite map and solves tilings that repeat; otherwise cells at the
// edge simply have no neighbour beyond it.

#include "procmap/abstract_map.h"

namespace procmap {

class TilingMap : public AbstractMap {
public:
    explicit TilingMap(Vec3i size, bool periodic = true, std::optional<uint64_t> seed = std::nullopt);

    const Vec3i Size;
    const bool Periodic;

    Slot* GetSlot(Vec3i position) override;
    // x outermost, then y, then z.
    std::vector<Slot*> GetAllSlots() override;
    // Up constraints act on the top faces of the top layer, Down constraints on
    // the bottom faces of the bottom layer; Horizontal ones and RelativeY are ignored.
    void ApplyBoundaryConstraints(std::span<const BoundaryConstraint> constraints) override;

private:
    std::vector<uint16_t> health;
    std::vector<Slot> slots;
};

}  // namespace procmap
