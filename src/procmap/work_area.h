#pragma once
// The slots a run still has to collapse, and the pick of the one with the
// lowest entropy. Walking the whole area for every pick would make a run
// quadratic, so members sit in a heap keyed by (entropy, order), packed into
// one integer so that the heap compares keys with one instruction. A change
// to a slot only marks it; marked slots are re-entered with their new key
// when the next pick is asked for, and entries whose key is no longer their
// slot's are dropped when they surface. Ties go to the lowest order: the position of the slot in the run's
// target list, or, for a slot that joined later, after all earlier joiners.

#include <cstdint>
#include <vector>

namespace procmap {

class Slot;

class WorkArea {
public:
    // Starts a new run with no members.
    void Begin();
    // False until the first run begins.
    bool Active() const { return run != 0; }

    void Add(Slot& slot);
    void Remove(Slot& slot);
    // The slot's candidates changed.
    void Touch(Slot& slot);
    bool Contains(const Slot& slot) const;
    bool Empty() const { return count == 0; }
    int Count() const { return count; }

    // The member with the lowest entropy; the lowest order among equals.
    // Must not be called on an empty area.
    Slot& LowestEntropy();

private:
    struct Entry {
        uint64_t key;
        Slot* slot;
    };
    // Orders the heap so that the lowest key is on top.
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const { return a.key > b.key; }
    };
    // Entropy in the high half, so that keys order as (entropy, order) do.
    static uint64_t Key(float entropy, uint32_t order);
    bool Current(const Entry& entry) const;
    void Compact();

    uint32_t run = 0;
    int count = 0;
    uint32_t nextOrder = 0;
    std::vector<Entry> heap;
    std::vector<Slot*> dirty;
};

}  // namespace procmap
