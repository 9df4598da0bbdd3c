#include "procmap/block_arena.h"

#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace procmap {
namespace {

size_t RoundUp(size_t value, size_t step) { return (value + step - 1) / step * step; }

// Regions of maps that went, kept for the next map so that it need not fault
// its memory in again: a scene entered again, a benchmark's fresh maps.
// Few, so that little stays held once the map is gone for good.
constexpr size_t kSpareRegions = 2;
std::mutex spareMutex;
std::vector<void*> spare;

void* TakeSpare() {
    std::lock_guard lock(spareMutex);
    if (spare.empty()) return nullptr;
    void* region = spare.back();
    spare.pop_back();
    return region;
}

// False when the pool is full.
bool KeepSpare(void* region) {
    std::lock_guard lock(spareMutex);
    if (spare.size() >= kSpareRegions) return false;
    spare.push_back(region);
    return true;
}

}  // namespace

BlockArena::BlockArena(size_t bytes) : bytes(RoundUp(bytes, kAlign)), regionSize(RoundUp(this->bytes, kRegion)) {
    used = regionSize;  // no region yet
}

BlockArena::~BlockArena() {
    for (void* region : regions) {
        if (regionSize != kRegion || !KeepSpare(region)) std::free(region);
    }
}

void* BlockArena::Allocate() {
    if (used + bytes > regionSize) {
        void* region = regionSize == kRegion ? TakeSpare() : nullptr;
        if (!region) {
            // Aligned to the region's size, so that the system can back it with huge pages.
            region = std::aligned_alloc(kRegion, regionSize);
            if (!region) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
            madvise(region, regionSize, MADV_HUGEPAGE);  // a hint: refused or ignored, pages stay small
#endif
        }
        regions.push_back(region);
        used = 0;
    }
    void* block = static_cast<char*>(regions.back()) + used;
    used += bytes;
    return block;
}

}  // namespace procmap
