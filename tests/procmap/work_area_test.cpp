/*
 * Checks WorkArea's choice of the slot with the lowest entropy against a plain linear search, and
 * checks that membership lasts for one run. The random test keeps its own list of slots in join
 * order beside the area, applies the same changes to both and compares the picks after each step.
 */
#include "procmap/work_area.h"

#include "procmap/module.h"
#include "procmap/tiling_map.h"
#include "test_modules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace procmap {
namespace {

using testing::AnyNeighbors;
using testing::CurrentModules;
using testing::HandMade;

// The pick as a walk over the members in join order would make it.
Slot* Walk(const std::vector<Slot*>& joinOrder, const WorkArea& area) {
    Slot* best = nullptr;
    for (Slot* slot : joinOrder) {
        if (!area.Contains(*slot)) continue;
        // The strict comparison lets the earliest joined slot win a tie, which is the order the
        // area has to reproduce.
        if (!best || slot->Modules->Entropy() < best->Modules->Entropy()) best = slot;
    }
    return best;
}

// Random membership changes and candidate removals, with many equal
// entropies; after each, the heap's pick must be the walk's.
TEST(WorkArea, PicksWhatAWalkInJoinOrderPicks) {
    // Repeated weights make ties common: modules 0, 1 and 4 all weigh 1, so the sets {0, 1} and
    // {1, 4} have equal entropy.
    CurrentModules current(HandMade(6, AnyNeighbors, {1, 1, 2, 0.5f, 1, 2}));
    TilingMap map({60, 1, 1}, false, 1);
    std::mt19937 random(7);
    std::vector<Slot*> slots = map.GetAllSlots();

    WorkArea area;
    for (int run = 0; run < 3; ++run) {
        std::shuffle(slots.begin(), slots.end(), random);
        area.Begin();
        std::vector<Slot*> joinOrder(slots.begin(), slots.begin() + 40);
        for (Slot* slot : joinOrder) area.Add(*slot);
        for (Slot* slot : slots) {
            for (int m = 0; m < 6; ++m) slot->Modules->Add(m);
        }
        for (int step = 0; step < 400 && !area.Empty(); ++step) {
            Slot& slot = *slots[random() % slots.size()];
            switch (random() % 4) {
                case 0:
                    area.Remove(slot);
                    break;
                case 1:
                    // Removed slots stay in joinOrder, so one that comes back keeps the place of
                    // its first join in this run.
                    if (std::find(joinOrder.begin(), joinOrder.end(), &slot) == joinOrder.end()) {
                        joinOrder.push_back(&slot);
                    }
                    area.Add(slot);
                    break;
                default:
                    // Removing only above one candidate keeps every set from becoming empty.
                    if (slot.Modules->Count() > 1) {
                        slot.Modules->Remove(static_cast<int>(random() % 6));
                    } else {
                        slot.Modules->Add(static_cast<int>(random() % 6));
                    }
                    area.Touch(slot);
            }
            // LowestEntropy returns a reference, so it is not asked when the last member has just
            // gone.
            if (area.Empty()) break;
            ASSERT_EQ(&area.LowestEntropy(), Walk(joinOrder, area)) << "run " << run << " step " << step;
        }
    }
}

TEST(WorkArea, MembershipBelongsToTheCurrentRun) {
    CurrentModules current(HandMade(2, AnyNeighbors));
    TilingMap map({3, 1, 1}, false, 1);
    WorkArea area;
    EXPECT_FALSE(area.Active());
    area.Begin();
    Slot& slot = *map.GetSlot({1, 0, 0});
    area.Add(slot);
    area.Add(slot);
    EXPECT_EQ(area.Count(), 1);
    // A new run drops the slot without a Remove call, and removing it afterwards must leave the
    // count at 0, not -1.
    area.Begin();
    EXPECT_TRUE(area.Active());
    EXPECT_FALSE(area.Contains(slot));
    EXPECT_TRUE(area.Empty());
    area.Remove(slot);
    EXPECT_EQ(area.Count(), 0);
}

}  // namespace
}  // namespace procmap
