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
// Few, so that little stays held once the map is gone for good. Never
// destroyed, so that an arena going late at exit still finds it (and what
// it holds stays reachable, not leaked).
struct Spares {
    std::mutex mutex;
    std::vector<void*> regions;
};
constexpr size_t kSpareRegions = 2;

Spares& spares() {
    static Spares* kept = new Spares;
    return *kept;
}

void* TakeSpare() {
    Spares& s = spares();
    std::lock_guard lock(s.mutex);
    if (s.regions.empty()) return nullptr;
    void* region = s.regions.back();
    s.regions.pop_back();
    return region;
}

// False when the pool is full.
bool KeepSpare(void* region) {
    Spares& s = spares();
    std::lock_guard lock(s.mutex);
    if (s.regions.size() >= kSpareRegions) return false;
    s.regions.push_back(region);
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
