#pragma once
// Memory for the infinite map's blocks. The map only grows, and a fresh
// block's memory is touched at once, so taking it page by page from the
// system costs a fault per four kilobytes: about a third of a chunk's solve.
// The arena takes it in regions of two megabytes and asks for huge pages
// where the system offers them, so that growing costs a fault a region.
// Nothing is given back before the arena goes.

#include <cstddef>
#include <vector>

namespace procmap {

class BlockArena {
public:
    // Every allocation is `bytes` long.
    explicit BlockArena(size_t bytes);
    ~BlockArena();
    BlockArena(const BlockArena&) = delete;
    BlockArena& operator=(const BlockArena&) = delete;

    // Uninitialised, aligned to a cache line.
    void* Allocate();

private:
    static constexpr size_t kRegion = size_t{2} << 20;
    static constexpr size_t kAlign = 64;

    size_t bytes;
    size_t regionSize;
    std::vector<void*> regions;
    size_t used = 0;
};

}  // namespace procmap
