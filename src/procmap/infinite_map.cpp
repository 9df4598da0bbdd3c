#include "procmap/infinite_map.h"

#include "platform/log/log.h"
#include "procmap/module.h"
#include "procmap/orientations.h"

#include <cmath>
#include <stdexcept>

namespace procmap {
namespace {

std::optional<uint64_t> RequireModules(std::optional<uint64_t> seed) {
    if (ModuleData::Current.empty()) {
        throw std::runtime_error("Module data was not available, please create module data first.");
    }
    return seed;
}

}  // namespace

InfiniteMap::InfiniteMap(int height, std::optional<uint64_t> seed)
    : AbstractMap(RequireModules(seed)),
      Height(height),
      defaultColumn(std::make_unique<TilingMap>(Vec3i{1, height, 1}, /*periodic*/ true, 0)) {}

InfiniteMap::Block* InfiniteMap::FindBlock(Vec3i position, bool make) {
    const Vec3i address{FloorDiv(position.x, kBlockWidth), 0, FloorDiv(position.z, kBlockWidth)};
    for (const Found& found : lastFound) {
        if (found.block && found.address == address) return found.block;
    }
    auto it = blocks.find(address);
    if (it == blocks.end()) {
        if (!make) return nullptr;
        auto block = std::make_unique<Block>();
        block->cells.resize(static_cast<size_t>(kBlockWidth * Height * kBlockWidth));
        it = blocks.emplace(address, std::move(block)).first;
    }
    lastFound[1] = lastFound[0];
    lastFound[0] = {address, it->second.get()};
    return lastFound[0].block;
}

std::optional<Slot>& InfiniteMap::Cell(Block& block, Vec3i p) const {
    const int x = p.x - FloorDiv(p.x, kBlockWidth) * kBlockWidth;
    const int z = p.z - FloorDiv(p.z, kBlockWidth) * kBlockWidth;
    return block.cells[static_cast<size_t>((x * Height + p.y) * kBlockWidth + z)];
}

Slot* InfiniteMap::GetSlot(Vec3i position) {
    if (position.y < 0 || position.y >= Height) return nullptr;
    if (Slot* slot = FindSlot(position)) return slot;
    if (IsOutsideOfRangeLimit(position)) return nullptr;
    Block& block = *FindBlock(position, true);
    Slot& slot = Cell(block, position).emplace(position, this, *defaultColumn->GetSlot(position));
    for (int d = 0; d < 6; ++d) {
        const Vec3i next = position + Orientations::Direction[d];
        // Most neighbours share the block: no need to find it again.
        const bool sameBlock = FloorDiv(next.x, kBlockWidth) == FloorDiv(position.x, kBlockWidth) &&
                               FloorDiv(next.z, kBlockWidth) == FloorDiv(position.z, kBlockWidth);
        if (next.y < 0 || next.y >= Height) continue;
        std::optional<Slot>* cell = sameBlock ? &Cell(block, next) : nullptr;
        Slot* neighbor = cell ? (*cell ? &**cell : nullptr) : FindSlot(next);
        if (neighbor) slot.Link(d, *neighbor);
    }
    created.push_back(&slot);
    return &slot;
}

Slot* InfiniteMap::FindSlot(Vec3i position) {
    if (position.y < 0 || position.y >= Height) return nullptr;
    Block* block = FindBlock(position, false);
    if (!block) return nullptr;
    std::optional<Slot>& cell = Cell(*block, position);
    return cell ? &*cell : nullptr;
}

bool InfiniteMap::IsOutsideOfRangeLimit(Vec3i position) const {
    const float dx = static_cast<float>(position.x - rangeLimitCenter.x);
    const float dy = static_cast<float>(position.y - rangeLimitCenter.y);
    const float dz = static_cast<float>(position.z - rangeLimitCenter.z);
    return std::sqrt(dx * dx + dy * dy + dz * dz) > RangeLimit;
}

std::vector<Slot*> InfiniteMap::GetAllSlots() { return created; }

void InfiniteMap::ApplyBoundaryConstraints(std::span<const BoundaryConstraint> constraints) {
    using Direction = BoundaryConstraint::ConstraintDirection;
    for (const BoundaryConstraint& constraint : constraints) {
        const int y = constraint.RelativeY < 0 ? constraint.RelativeY + Height : constraint.RelativeY;
        Slot* cell = defaultColumn->GetSlot({0, y, 0});
        if (!cell) {
            engine::log::Error("Boundary constraint on layer {} is outside the map's {} layers; skipped.",
                               constraint.RelativeY, Height);
            continue;
        }
        switch (constraint.Direction) {
            case Direction::Up: constraint.Queue(*cell, Orientations::Up); break;
            case Direction::Down: constraint.Queue(*cell, Orientations::Down); break;
            case Direction::Horizontal:
                for (int d : Orientations::HorizontalDirections) constraint.Queue(*cell, d);
                break;
        }
    }
    // The column repeats onto itself sideways, so a horizontal constraint
    // reaches the cell's own neighbours and settles within the column.
    defaultColumn->FinishRemovalQueue();
    // Copies carry the cached entropy, so every new slot starts with it.
    for (Slot* cell : defaultColumn->GetAllSlots()) cell->Modules->Entropy();
}

}  // namespace procmap
