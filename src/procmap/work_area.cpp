#include "procmap/work_area.h"

#include "procmap/slot.h"

#include <algorithm>
#include <bit>

namespace procmap {

// Members of the old run need no clearing: membership counts only with the
// current run number.
void WorkArea::Begin() {
    for (Slot* slot : dirty) slot->work.dirty = false;
    dirty.clear();
    heap.clear();
    count = 0;
    nextOrder = 0;
    ++run;
}

void WorkArea::Add(Slot& slot) {
    if (slot.work.member && slot.work.run == run) return;
    if (slot.work.run != run) {
        slot.work.run = run;
        slot.work.order = nextOrder++;
    }
    slot.work.member = true;
    ++count;
    Touch(slot);
}

void WorkArea::Remove(Slot& slot) {
    if (!Contains(slot)) return;
    slot.work.member = false;
    --count;
}

void WorkArea::Touch(Slot& slot) {
    if (!Contains(slot) || slot.work.dirty) return;
    slot.work.dirty = true;
    dirty.push_back(&slot);
}

bool WorkArea::Contains(const Slot& slot) const { return slot.work.member && slot.work.run == run; }

uint64_t WorkArea::Key(float entropy, uint32_t order) {
    // A float's bits order as unsigned integers once negatives are flipped
    // whole and positives get their sign bit set; adding zero turns -0 into
    // +0, which compare equal as floats.
    const uint32_t bits = std::bit_cast<uint32_t>(entropy + 0.0f);
    const uint32_t ordered = bits & 0x80000000u ? ~bits : bits | 0x80000000u;
    return uint64_t{ordered} << 32 | order;
}

bool WorkArea::Current(const Entry& entry) const {
    return Contains(*entry.slot) && entry.key == entry.slot->work.key;
}

Slot& WorkArea::LowestEntropy() {
    for (Slot* slot : dirty) {
        slot->work.dirty = false;
        if (!Contains(*slot)) continue;
        slot->work.key = Key(slot->Modules->Entropy(), slot->work.order);
        heap.push_back({slot->work.key, slot});
        std::push_heap(heap.begin(), heap.end(), Later{});
    }
    dirty.clear();
    if (heap.size() > 4 * static_cast<size_t>(count) + 1024) Compact();
    while (!Current(heap.front())) {
        std::pop_heap(heap.begin(), heap.end(), Later{});
        heap.pop_back();
    }
    return *heap.front().slot;
}

// Drops every stale entry at once when they pile up.
void WorkArea::Compact() {
    std::erase_if(heap, [&](const Entry& entry) { return !Current(entry); });
    std::make_heap(heap.begin(), heap.end(), Later{});
}

}  // namespace procmap
