#pragma once
// A map of fixed height that reaches as far as it is asked to horizontally.
// Slots are made on first use, each a copy of the matching cell of a
// one-cell-wide template column that the boundary constraints were applied
// to once, so a new slot costs a copy and no propagation. A range limit
// keeps propagation from making slots far from the area being solved.
//
// Threads: the map belongs to whoever holds `Mutex`. The chunk generator
// holds it while it solves a chunk on its worker, the builder while it
// builds and culls a frame's batch (culling looks neighbours up through
// GetSlot, which may create slots).

#include "procmap/abstract_map.h"
#include "procmap/block_arena.h"
#include "procmap/block_table.h"
#include "procmap/tiling_map.h"

#include <array>
#include <bit>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace procmap {

class InfiniteMap : public AbstractMap {
public:
    // Throws std::runtime_error when no module list is current.
    explicit InfiniteMap(int height, std::optional<uint64_t> seed = std::nullopt);
    ~InfiniteMap() override;

    // Layers 0 .. Height - 1.
    const int Height;
    Vec3i rangeLimitCenter;
    // Straight-line distance in cells from rangeLimitCenter beyond which no
    // new slot is made; slots made earlier stay reachable.
    float RangeLimit = 80;
    std::mutex Mutex;

    // Null outside the layers, and where no slot exists and the range limit forbids one.
    Slot* GetSlot(Vec3i position) override;
    // Null where no slot has been made yet; never makes one.
    Slot* FindSlot(Vec3i position);
    bool IsOutsideOfRangeLimit(Vec3i position) const;
    // Every slot made so far, in the order they were made.
    std::vector<Slot*> GetAllSlots() override;
    // On the template column: RelativeY picks the layer (negative counts
    // from the top), Up and Down act on that layer's top or bottom face and
    // Horizontal on its four side faces. A layer outside the map is logged
    // and skipped. Throws CollapseFailedException when the constraints
    // leave a layer without candidates.
    void ApplyBoundaryConstraints(std::span<const BoundaryConstraint> constraints) override;

    TilingMap& DefaultColumn() { return *defaultColumn; }

private:
    // Slots live in columns of kBlockWidth x Height x kBlockWidth cells made
    // together: a slot costs no allocation of its own, and the lookups
    // around one slot mostly stay in the two blocks found last.
    static constexpr int kBlockWidth = 4;
    static_assert(std::has_single_bit(unsigned{kBlockWidth}), "cells are found by masks and shifts");
    static constexpr int kBlockShift = std::countr_zero(unsigned{kBlockWidth});
    // Lives in the arena, followed by its arrays.
    struct Block {
        std::optional<Slot>* cells;
        // The cells' health counts, HealthSize() a cell in cell order.
        uint16_t* health;
    };
    // Null when the block is not made yet and `make` is false.
    Block* FindBlock(Vec3i position, bool make);
    // Of a cell in its block, from its place within the block.
    size_t CellIndex(int x, int y, int z) const { return static_cast<size_t>((x * Height + y) * kBlockWidth + z); }
    size_t CellIndex(Vec3i p) const { return CellIndex(p.x & (kBlockWidth - 1), p.y, p.z & (kBlockWidth - 1)); }

    size_t CellCount() const { return static_cast<size_t>(kBlockWidth * Height * kBlockWidth); }
    size_t CellsOffset() const;
    size_t HealthOffset() const;

    BlockArena arena;
    BlockTable<Block*> blocks;
    struct Found {
        int x = 0;
        int z = 0;
        Block* block = nullptr;
    };
    std::array<Found, 2> lastFound;
    std::vector<Slot*> created;
    std::unique_ptr<TilingMap> defaultColumn;
};

}  // namespace procmap
