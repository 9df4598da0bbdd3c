/*
 * Makes slots on demand inside arena blocks and links each to the neighbours that already exist.
 * GetSlot first looks for the slot through FindSlot and FindBlock, and makes block and slot only
 * when nothing is found and the range limit allows it. New slots start from the template column,
 * so boundary constraints have to be applied before the first slot is made if they are to reach
 * every slot. Even a plain lookup updates lastFound, so FindSlot also needs the map to itself.
 */
#include "procmap/infinite_map.h"

#include "platform/log/log.h"
#include "procmap/module.h"
#include "procmap/orientations.h"

#include <cmath>
#include <memory>
#include <stdexcept>

namespace procmap {
namespace {

// Runs while the base class argument is evaluated, so it throws before any part of the map is
// constructed.
std::optional<uint64_t> RequireModules(std::optional<uint64_t> seed) {
    if (ModuleData::Current.empty()) {
        throw std::runtime_error("Module data was not available, please create module data first.");
    }
    return seed;
}

}  // namespace

// Height is declared before the arena because the size of a block is computed from it: a height of
// 5 gives 4 x 5 x 4 = 80 cells.
InfiniteMap::InfiniteMap(int height, std::optional<uint64_t> seed)
    : AbstractMap(RequireModules(seed)),
      Height(height),
      arena(HealthOffset() + CellCount() * HealthSize() * sizeof(uint16_t)),
      defaultColumn(std::make_unique<TilingMap>(Vec3i{1, height, 1}, /*periodic*/ true, 0)) {}

InfiniteMap::~InfiniteMap() {
    // The slots were constructed in place in arena memory, so their destructors are called here,
    // while the arena still exists.
    blocks.ForEach([&](Block* block) { std::destroy_n(block->cells, CellCount()); });
}

// Rounded up to a multiple of 64: a Block of 16 bytes gives (16 + 63) / 64 * 64 = 64.
size_t InfiniteMap::CellsOffset() const { return (sizeof(Block) + 63) / 64 * 64; }

size_t InfiniteMap::HealthOffset() const { return CellsOffset() + CellCount() * sizeof(std::optional<Slot>); }

InfiniteMap::Block* InfiniteMap::FindBlock(Vec3i position, bool make) {
    // The shift rounds down for negatives too: x = -1 falls in block -1, where division would give
    // 0. The mask in CellIndex agrees: -1 & 3 = 3, that block's last cell.
    const int x = position.x >> kBlockShift;
    const int z = position.z >> kBlockShift;
    for (const Found& found : lastFound) {
        if (found.block && found.x == x && found.z == z) return found.block;
    }
    Block* block = blocks.Find(x, z);
    if (!block) {
        // A miss is not remembered in lastFound, so it cannot hide a block made later.
        if (!make) return nullptr;
        char* memory = static_cast<char*>(arena.Allocate());
        block = new (memory) Block{reinterpret_cast<std::optional<Slot>*>(memory + CellsOffset()),
                                   reinterpret_cast<uint16_t*>(memory + HealthOffset())};
        // Every cell becomes an empty optional, which FindSlot reads as no slot yet and which lets
        // the destructor run over all cells.
        std::uninitialized_value_construct_n(block->cells, CellCount());
        // Each slot writes its own health counts when it is made.
        blocks.Insert(x, z, block);
    }
    lastFound[1] = lastFound[0];
    lastFound[0] = {x, z, block};
    return block;
}

Slot* InfiniteMap::GetSlot(Vec3i position) {
    if (position.y < 0 || position.y >= Height) return nullptr;
    // Has to come before the emplace below, which would destroy a slot that others already link
    // to.
    if (Slot* slot = FindSlot(position)) return slot;
    if (IsOutsideOfRangeLimit(position)) return nullptr;
    Block& block = *FindBlock(position, true);
    const int x = position.x & (kBlockWidth - 1);
    const int z = position.z & (kBlockWidth - 1);
    const size_t index = CellIndex(x, position.y, z);
    const std::span<uint16_t> health(block.health + index * HealthSize(), HealthSize());
    Slot& slot = block.cells[index].emplace(position, this, health, *defaultColumn->GetSlot(position));
    // Missing neighbours are left out and not made: calling GetSlot here would spread from cell to
    // cell up to the range limit.
    for (int d = 0; d < 6; ++d) {
        const Vec3i step = Orientations::Direction[d];
        const int y = position.y + step.y;
        if (y < 0 || y >= Height) continue;
        // Most neighbours share the block: no need to find it again.
        const int nx = x + step.x;
        const int nz = z + step.z;
        // x = 3 with a step of +1 gives 4, which is in the next block and goes through FindSlot.
        const bool sameBlock = nx >= 0 && nx < kBlockWidth && nz >= 0 && nz < kBlockWidth;
        std::optional<Slot>* cell = sameBlock ? &block.cells[CellIndex(nx, y, nz)] : nullptr;
        Slot* neighbor = cell ? (*cell ? &**cell : nullptr) : FindSlot(position + step);
        if (neighbor) slot.Link(d, *neighbor);
    }
    created.push_back(&slot);
    return &slot;
}

Slot* InfiniteMap::FindSlot(Vec3i position) {
    if (position.y < 0 || position.y >= Height) return nullptr;
    Block* block = FindBlock(position, false);
    if (!block) return nullptr;
    std::optional<Slot>& cell = block->cells[CellIndex(position)];
    return cell ? &*cell : nullptr;
}

bool InfiniteMap::IsOutsideOfRangeLimit(Vec3i position) const {
    const float dx = static_cast<float>(position.x - rangeLimitCenter.x);
    const float dy = static_cast<float>(position.y - rangeLimitCenter.y);
    const float dz = static_cast<float>(position.z - rangeLimitCenter.z);
    // Height differences count as well, and a cell at exactly RangeLimit is still inside.
    return std::sqrt(dx * dx + dy * dy + dz * dz) > RangeLimit;
}

// Returns a copy of the list, so slots made while a caller walks it do not disturb the walk.
std::vector<Slot*> InfiniteMap::GetAllSlots() { return created; }

void InfiniteMap::ApplyBoundaryConstraints(std::span<const BoundaryConstraint> constraints) {
    using Direction = BoundaryConstraint::ConstraintDirection;
    for (const BoundaryConstraint& constraint : constraints) {
        // -1 with a Height of 5 gives layer 4, the top one.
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
