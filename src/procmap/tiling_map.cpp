/*
 * Builds a box of slots and finds them by position. The constructor makes the health storage, then
 * the slots, then the links between them, and each stage relies on the one before. Slots are
 * created with x outermost, then y, then z, which is the order GetSlot's index formula assumes, so
 * the two must change together.
 */
#include "procmap/tiling_map.h"

#include "procmap/orientations.h"

namespace procmap {
namespace {

// x mod n with a non-negative result.
int Wrap(int x, int n) {
    // In C++ -1 % 4 is -1, so Wrap(-1, 4) adds 4 and gives 3.
    const int r = x % n;
    return r < 0 ? r + n : r;
}

}  // namespace

TilingMap::TilingMap(Vec3i size, bool periodic, std::optional<uint64_t> seed)
    : AbstractMap(seed), Size(size), Periodic(periodic) {
    const size_t count = static_cast<size_t>(std::max(0, size.x * size.y * size.z));
    // Sized in full before the loop, since each slot is given a span into it and a later resize
    // could move the data.
    health.resize(count * HealthSize());
    slots.reserve(count);
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            for (int z = 0; z < size.z; ++z) {
                const std::span<uint16_t> room(health.data() + slots.size() * HealthSize(), HealthSize());
                slots.emplace_back(Vec3i{x, y, z}, this, room);
            }
        }
    }
    for (Slot& slot : slots) {
        for (int d = 0; d < 6; ++d) {
            if (Slot* neighbor = GetSlot(slot.Position + Orientations::Direction[d])) slot.Link(d, *neighbor);
        }
    }
}

Slot* TilingMap::GetSlot(Vec3i p) {
    // An empty map leaves here, before Wrap could divide by a zero size.
    if (slots.empty() || p.y < 0 || p.y >= Size.y) return nullptr;
    if (Periodic) {
        p.x = Wrap(p.x, Size.x);
        p.z = Wrap(p.z, Size.z);
    } else if (p.x < 0 || p.x >= Size.x || p.z < 0 || p.z >= Size.z) {
        return nullptr;
    }
    // With Size (4, 3, 5), position (1, 2, 3) is slot (1 * 3 + 2) * 5 + 3 = 28.
    return &slots[static_cast<size_t>((p.x * Size.y + p.y) * Size.z + p.z)];
}

std::vector<Slot*> TilingMap::GetAllSlots() {
    std::vector<Slot*> all;
    all.reserve(slots.size());
    for (Slot& slot : slots) all.push_back(&slot);
    return all;
}

void TilingMap::ApplyBoundaryConstraints(std::span<const BoundaryConstraint> constraints) {
    using Direction = BoundaryConstraint::ConstraintDirection;
    if (slots.empty()) return;
    for (const BoundaryConstraint& constraint : constraints) {
        if (constraint.Direction == Direction::Horizontal) continue;
        const bool up = constraint.Direction == Direction::Up;
        const int y = up ? Size.y - 1 : 0;
        const int face = up ? Orientations::Up : Orientations::Down;
        for (int x = 0; x < Size.x; ++x) {
            for (int z = 0; z < Size.z; ++z) constraint.Queue(*GetSlot({x, y, z}), face);
        }
    }
    // Runs once, after the loop has queued the removals of all the constraints.
    FinishRemovalQueue();
}

}  // namespace procmap
