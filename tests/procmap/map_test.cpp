/*
 * Exercises the slot and map machinery behind a tiling, mostly with small hand-made module sets.
 * Taking candidates from a slot lowers the health counts of its neighbours and queues further
 * removals where support runs out; FinishRemovalQueue works these off until nothing changes or a
 * slot runs empty and throws. Collapses go into a bounded History, from which Undo restores
 * candidates and health, while a slot whose entry drops out of it is forgotten. Several tests
 * compare whole snapshots or recount the health from scratch, so that a wrong count anywhere in
 * the map shows up.
 */
#include "platform/log/log.h"
#include "procmap/module.h"
#include "procmap/orientations.h"
#include "procmap/tiling_map.h"
#include "procmap/verify.h"
#include "test_modules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace procmap {
namespace {

using testing::AnyNeighbors;
using testing::CurrentModules;
using testing::HandMade;

std::vector<int> Indices(const ModuleSet& set) {
    std::vector<int> indices;
    set.ForEachIndex([&](int i) { indices.push_back(i); });
    return indices;
}

ModuleSet Of(std::initializer_list<int> indices) {
    ModuleSet set(false);
    for (int i : indices) set.Add(i);
    return set;
}

// Every health count must equal what the neighbour's candidates give, however
// the slots got where they are.
void ExpectHealthConsistent(AbstractMap& map) {
    // The counts are worked out afresh here. With three modules under SameAlongX, an untouched
    // slot has health 1 for each module across an x face and 3 across a z face.
    const int n = map.ModuleCount();
    for (Slot* slot : map.GetAllSlots()) {
        // A forgotten slot has given up its candidates and counts, so there is nothing to read on
        // either side of it.
        if (slot->Forgotten()) continue;
        for (int d = 0; d < 6; ++d) {
            const Slot* neighbor = slot->GetNeighbor(d);
            if (!neighbor || neighbor->Forgotten()) continue;
            for (int m = 0; m < n; ++m) {
                int supporters = 0;
                for (const Module& k : *neighbor->Modules) {
                    // The neighbour looks back at the slot, hence the opposite direction: its
                    // candidate k supports m here when k lists m on the face between them.
                    supporters += k.PossibleNeighbors[Orientations::Opposite(d)].Contains(m);
                }
                ASSERT_EQ(slot->Health(d)[m], supporters) << "slot x=" << slot->Position.x << " d=" << d << " m=" << m;
            }
        }
    }
}

struct SlotState {
    std::vector<int> candidates;
    std::vector<uint16_t> health;
    const Module* module;
    bool operator==(const SlotState&) const = default;
};

// Entries follow the order of GetAllSlots, so two maps compare only if their sizes match. Modules
// is read without a check, so no slot may be forgotten yet.
std::vector<SlotState> Snapshot(AbstractMap& map) {
    std::vector<SlotState> states;
    for (Slot* slot : map.GetAllSlots()) states.push_back({Indices(*slot->Modules), {slot->ModuleHealth.begin(), slot->ModuleHealth.end()}, slot->Module});
    return states;
}

// Along x, module i only stands next to itself; anything goes elsewhere.
bool SameAlongX(int a, int d, int b) { return Orientations::Direction[d].x == 0 || a == b; }

TEST(MapSlot, RemovalPropagatesWhereSupportRunsOut) {
    CurrentModules current(HandMade(3, SameAlongX));
    TilingMap map({5, 1, 2}, false, 1);
    // Leaves module 0 alone at x = 0. That ends the support for 1 and 2 at x = 1, and so on to x =
    // 4, while the row at z = 1 keeps all three because any module supports any other across z.
    map.GetSlot({0, 0, 0})->RemoveModules(Of({1, 2}));
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(Indices(*map.GetSlot({x, 0, 0})->Modules), (std::vector<int>{0})) << x;
        EXPECT_EQ(map.GetSlot({x, 0, 1})->Modules->Count(), 3) << x;
    }
    ExpectHealthConsistent(map);
    // Without recursion the neighbours' removals wait in the queue.
    map.GetSlot({4, 0, 1})->RemoveModules(Of({0}), false);
    EXPECT_EQ(map.GetSlot({3, 0, 1})->Modules->Count(), 3);
    EXPECT_TRUE(map.RemovalQueue.Any());
    map.FinishRemovalQueue();
    EXPECT_EQ(Indices(*map.GetSlot({0, 0, 1})->Modules), (std::vector<int>{1, 2}));
    ExpectHealthConsistent(map);
}

TEST(MapSlot, RunningOutOfCandidatesThrowsFromTheSlotThatEmptied) {
    CurrentModules current(HandMade(2, SameAlongX));
    TilingMap map({3, 1, 1}, false, 1);
    // The two ends leave the middle nothing to agree with.
    map.GetSlot({0, 0, 0})->RemoveModules(Of({1}), false);
    // The left end keeps 0 and the right end 1, so the middle loses 1 to the first and 0 to the
    // second. Both removals are held back in the queue to make the failure happen inside the try
    // block.
    map.GetSlot({2, 0, 0})->RemoveModules(Of({0}), false);
    try {
        map.FinishRemovalQueue();
        FAIL() << "no failure";
    } catch (const CollapseFailedException& e) {
        EXPECT_EQ(e.Slot, map.GetSlot({1, 0, 0}));
    }
}

TEST(MapSlot, RemovingNonCandidatesChangesNothingButIsRecorded) {
    CurrentModules current(HandMade(3, AnyNeighbors));
    TilingMap map({2, 1, 1}, false, 1);
    Slot& other = *map.GetSlot({1, 0, 0});
    other.RemoveModules(Of({2}));
    map.GetSlot({0, 0, 0})->Collapse(current[0]);
    const auto before = Snapshot(map);
    // Module 2 went before the snapshot, so this call has nothing left to take. It still adds a
    // record, with the slot and an empty set.
    other.RemoveModules(Of({2}));
    EXPECT_EQ(Snapshot(map), before);
    const auto removed = map.RemovedModules();
    ASSERT_FALSE(removed.empty());
    EXPECT_EQ(removed.back().Slot, &other);
    EXPECT_TRUE(removed.back().Modules.Empty());
}

TEST(MapSlot, EnforceAndExcludeConnectorsByFit) {
    CurrentModules current(testing::Knots());
    TilingMap map({1, 1, 1}, false, 1);
    Slot& slot = *map.GetSlot({0, 0, 0});
    slot.ExcludeConnector(Orientations::Left, 0);
    slot.EnforceConnector(Orientations::Forward, 1);
    for (const Module& module : current.Data().Modules) {
        // Excluding 0 on the left is checked as fitting 1, which relies on a Left face in this set
        // carrying one or the other.
        const bool kept = module.Fits(Orientations::Left, 1) && module.Fits(Orientations::Forward, 1);
        EXPECT_EQ(slot.Modules->Contains(module), kept) << module.Name;
    }
}

TEST(MapSlot, CollapsingTwiceIsRefused) {
    CurrentModules current(HandMade(2, AnyNeighbors));
    TilingMap map({1, 1, 1}, false, 1);
    Slot& slot = *map.GetSlot({0, 0, 0});
    slot.Collapse(current[1]);
    engine::log::Capture capture;
    // A second Collapse is logged and ignored, whereas CollapseRandom on a collapsed slot throws.
    slot.Collapse(current[0]);
    EXPECT_TRUE(capture.Contains("Trying to collapse already collapsed slot."));
    EXPECT_EQ(slot.Module, &current[1]);
    EXPECT_EQ(map.History.Count(), 1);
    EXPECT_THROW(slot.CollapseRandom(), std::logic_error);
}

TEST(MapSlot, RandomChoiceFollowsProbabilities) {
    CurrentModules current(HandMade(2, AnyNeighbors, {1, 3}));
    int second = 0;
    const int runs = 4000;
    for (int seed = 0; seed < runs; ++seed) {
        TilingMap map({1, 1, 1}, false, static_cast<uint64_t>(seed));
        map.GetSlot({0, 0, 0})->CollapseRandom();
        second += map.GetSlot({0, 0, 0})->Module->Index == 1;
    }
    // Weights 1 and 3 give module 1 a share of 3 / 4. Over 4000 independent draws the standard
    // deviation is about 0.007, so 0.03 leaves more than four of them as margin.
    EXPECT_NEAR(second / double(runs), 0.75, 0.03);
}

TEST(AbstractMap, UndoRestoresCandidatesAndHealth) {
    CurrentModules current(testing::Knots());
    TilingMap map({6, 1, 6}, true, 3);
    map.Collapse({0, 0, 0}, {2, 1, 2});
    const auto before = Snapshot(map);
    const int64_t total = map.History.TotalCount();
    map.Collapse({3, 0, 3}, {3, 1, 3});
    // TotalCount drops again when steps are undone, so the difference is the net number of steps
    // the second collapse added.
    map.Undo(static_cast<int>(map.History.TotalCount() - total));
    EXPECT_EQ(Snapshot(map), before);
    ExpectHealthConsistent(map);
}

// Filler rows with one candidate collapse first, then a ring of three cells
// that must alternate two modules fails whatever it picks. Each failure
// without new progress undoes four steps more.
TEST(AbstractMap, RepeatedFailuresBacktrackFurtherEachTime) {
    constexpr int F = 0, A = 1, B = 2;
    // Along x, F stands next to F, and A and B next to each other but not themselves. In a ring of
    // three that cannot work for A and B: after A, both others must be B, yet they touch.
    CurrentModules current(HandMade(3, [](int a, int d, int b) {
        if (Orientations::Direction[d].x == 0) return true;
        return (a == F && b == F) || (a != F && b != F && a != b);
    }));
    constexpr int rows = 7;
    TilingMap map({3, 1, rows}, true, 1);
    for (int x = 0; x < 3; ++x) {
        // The sets name what is taken away: rows 0 to 5 lose A and B and keep F, the last row
        // loses F.
        for (int z = 0; z < rows; ++z) map.GetSlot({x, 0, z})->RemoveModules(z < rows - 1 ? Of({A, B}) : Of({F}));
    }
    map.FailureLimit = 4;
    engine::log::Capture capture;
    EXPECT_FALSE(map.Collapse({0, 0, 0}, {3, 1, rows}));
    // Eighteen filler cells plus the ring cell whose collapse fails make 19. Undone cells are
    // collapsed again before the next failure, so the figure stays the same and counts as no
    // progress.
    const std::string progress = std::to_string(3 * (rows - 1) + 1);
    std::vector<std::string> backtracks;
    for (const std::string& line : capture.Infos()) {
        if (line.find("Backtracking") != std::string::npos) backtracks.push_back(line);
    }
    EXPECT_EQ(backtracks, (std::vector<std::string>{progress + " Backtracking 2 steps...",
                                                    progress + " Backtracking 6 steps...",
                                                    progress + " Backtracking 10 steps...",
                                                    progress + " Backtracking 14 steps..."}));
    EXPECT_TRUE(capture.Contains("gave up after 4 failures"));
    EXPECT_EQ(map.Stats.failures, 4);
    ExpectHealthConsistent(map);
}

TEST(AbstractMap, UndoingEverythingClearsTheBarrier) {
    CurrentModules current(HandMade(2, AnyNeighbors));
    TilingMap map({3, 1, 1}, false, 1);
    map.Collapse({0, 0, 0}, {3, 1, 1});
    // The barrier is set by hand at the three steps just made; undoing ten then runs out of
    // history after three.
    map.backtrackBarrier = 3;
    map.Undo(10);
    EXPECT_FALSE(map.History.Any());
    EXPECT_EQ(map.backtrackBarrier, 0);
    EXPECT_THROW(map.History.Pop(), std::logic_error);
    for (Slot* slot : map.GetAllSlots()) EXPECT_FALSE(slot->Collapsed());
}

TEST(AbstractMap, CollapsesPastTheHistoryAreForgotten) {
    CurrentModules current(HandMade(2, AnyNeighbors));
    constexpr int length = AbstractMap::HISTORY_SIZE + 1;
    // One collapse more than the history holds pushes out one entry, that of x = 0. The row at z =
    // 1 stays open for the removal further down.
    TilingMap map({length, 1, 2}, false, 1);
    map.Collapse({0, 0, 0}, {length, 1, 1});
    Slot& first = *map.GetSlot({0, 0, 0});
    EXPECT_TRUE(first.Forgotten());
    EXPECT_FALSE(first.Modules.has_value());
    EXPECT_TRUE(first.ModuleHealth.empty());
    // The chosen module outlives the candidates and counts, so the slot still reads as collapsed.
    EXPECT_TRUE(first.Collapsed());
    EXPECT_FALSE(map.GetSlot({1, 0, 0})->Forgotten());
    EXPECT_EQ(map.History.Count(), AbstractMap::HISTORY_SIZE);
    EXPECT_EQ(map.History.TotalCount(), length);

    // Removals next to it pass it by.
    map.GetSlot({0, 0, 1})->RemoveModules(Of({0}));
    // The left neighbour had two candidates and now has one, so the support for module 0 falls
    // from 2 to 1.
    EXPECT_EQ(map.GetSlot({1, 0, 1})->Health(Orientations::Left)[0], 1);
    ExpectHealthConsistent(map);
    // And undo cannot reach it.
    map.Undo(length);
    // Undo was asked for one step more than the history holds and stopped after its oldest entry,
    // the collapse at x = 1.
    EXPECT_TRUE(first.Collapsed());
    EXPECT_FALSE(map.GetSlot({1, 0, 0})->Collapsed());
}

TEST(AbstractMap, UnreachableModulesStopTheMap) {
    // Nothing may stand left of M1.
    ModuleData data = HandMade(2, [](int a, int d, int b) {
        // The ban is stated from both sides, so that the two slots of a pair agree on it.
        return !(d == Orientations::Right && b == 1) && !(d == Orientations::Left && a == 1);
    });
    data.Prototypes[1].Left.Connector = 4;
    data.Prototypes[1].Left.Symmetric = true;
    CurrentModules current(std::move(data));
    engine::log::Capture capture;
    try {
        TilingMap map({2, 1, 2});
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unreachable module.");
    }
    EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"Module M1 cannot be reached from direction 0 (4s)!"}));
}

TEST(TilingMap, SlotsWrapHorizontallyWhenPeriodic) {
    CurrentModules current(HandMade(1, AnyNeighbors));
    TilingMap periodic({4, 2, 3});
    EXPECT_EQ(periodic.GetSlot({-1, 0, 0}), periodic.GetSlot({3, 0, 0}));
    // x = 5 wraps to 1 in a width of 4, and z = -4 to 2 in a depth of 3. Height does not wrap,
    // even in a periodic map.
    EXPECT_EQ(periodic.GetSlot({5, 1, -4}), periodic.GetSlot({1, 1, 2}));
    EXPECT_EQ(periodic.GetSlot({0, 2, 0}), nullptr);
    EXPECT_EQ(periodic.GetSlot({0, -1, 0}), nullptr);
    TilingMap bounded({4, 2, 3}, false);
    EXPECT_EQ(bounded.GetSlot({-1, 0, 0}), nullptr);
    EXPECT_EQ(bounded.GetSlot({3, 1, 2})->Position, (Vec3i{3, 1, 2}));

    const auto all = bounded.GetAllSlots();
    ASSERT_EQ(all.size(), 24u);
    // z runs fastest, then y, then x: the index is z + 3 * (y + 2 * x), so {1, 0, 0} lands at 6.
    EXPECT_EQ(all[1]->Position, (Vec3i{0, 0, 1}));
    EXPECT_EQ(all[3]->Position, (Vec3i{0, 1, 0}));
    EXPECT_EQ(all[6]->Position, (Vec3i{1, 0, 0}));
}

TEST(TilingMap, BoundaryConstraintsActOnTopAndBottomFaces) {
    CurrentModules current(testing::Knots());
    TilingMap map({2, 2, 2}, false, 1);
    using C = BoundaryConstraint;
    // The twelve knot modules have connector 2 above and below, so enforcing it on top removes
    // nothing, while excluding it underneath later empties a slot. The horizontal constraint has
    // no effect here, and its layer 5 raises no exception in a map of two layers.
    const C keep[] = {{0, C::ConstraintDirection::Up, C::ConstraintMode::EnforceConnector, 2},
                      {5, C::ConstraintDirection::Horizontal, C::ConstraintMode::ExcludeConnector, 2}};
    map.ApplyBoundaryConstraints(keep);
    for (Slot* slot : map.GetAllSlots()) EXPECT_EQ(slot->Modules->Count(), 12);
    const C none[] = {{0, C::ConstraintDirection::Down, C::ConstraintMode::ExcludeConnector, 2}};
    EXPECT_THROW(map.ApplyBoundaryConstraints(none), CollapseFailedException);
}

// A batch propagates once, yet must end exactly where applying the
// constraints one slot and face at a time ends.
TEST(TilingMap, ABatchOfConstraintsMatchesApplyingThemSlotBySlot) {
    CurrentModules current(testing::Town());
    using C = BoundaryConstraint;
    const C constraints[] = {{0, C::ConstraintDirection::Down, C::ConstraintMode::EnforceConnector, 1},
                             {0, C::ConstraintDirection::Up, C::ConstraintMode::EnforceConnector, 0},
                             {0, C::ConstraintDirection::Up, C::ConstraintMode::ExcludeConnector, 1}};
    const Vec3i size{3, 4, 2};
    TilingMap batched(size, false, 1);
    batched.ApplyBoundaryConstraints(constraints);
    TilingMap single(size, false, 1);
    for (int x = 0; x < size.x; ++x) {
        for (int z = 0; z < size.z; ++z) {
            single.GetSlot({x, 0, z})->EnforceConnector(Orientations::Down, 1);
            // In a TilingMap the direction picks the layer: Up acts on the top one, here y = 3,
            // even though the constraints above give layer 0.
            single.GetSlot({x, size.y - 1, z})->EnforceConnector(Orientations::Up, 0);
            single.GetSlot({x, size.y - 1, z})->ExcludeConnector(Orientations::Up, 1);
        }
    }
    EXPECT_EQ(Snapshot(batched), Snapshot(single));
    // Makes sure the constraints took something away, since two untouched maps would match as
    // well.
    EXPECT_LT(batched.GetSlot({0, 0, 0})->Modules->Count(), batched.ModuleCount());
    ExpectHealthConsistent(batched);
}

TEST(TilingMap, SolvesKnotTilingsWithEveryFaceFitting) {
    CurrentModules current(testing::Knots());
    for (bool periodic : {false, true}) {
        for (Vec3i size : {Vec3i{24, 1, 24}, Vec3i{9, 3, 7}}) {
            for (uint64_t seed = 1; seed <= 4; ++seed) {
                TilingMap map(size, periodic, seed);
                // Ends the test at the first of the 16 solves that gives up, before FindMisfit
                // reads an unfinished map.
                ASSERT_TRUE(map.Collapse({0, 0, 0}, map.Size));
                EXPECT_EQ(FindMisfit(map), std::nullopt) << "periodic " << periodic << " seed " << seed;
            }
        }
    }
}

}  // namespace
}  // namespace procmap
