/*
 * Checks which positions an InfiniteMap gives a slot to, how slots made at different times link
 * up, and how a boundary constraint on the default column reaches slots made later. A map can only
 * be built while ModuleData::Current holds data, so the tests declare a CurrentModules ahead of
 * the map, and the one about missing data empties the global instead. The constraint test applies
 * its constraint first and requests a slot afterwards, because a new slot starts from the column's
 * candidates and health counts.
 */
#include "procmap/infinite_map.h"

#include "platform/log/log.h"
#include "procmap/module.h"
#include "procmap/orientations.h"
#include "test_modules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace procmap {
namespace {

using testing::AnyNeighbors;
using testing::CurrentModules;
using testing::HandMade;
using C = BoundaryConstraint;

std::vector<int> Indices(const ModuleSet& set) {
    std::vector<int> indices;
    set.ForEachIndex([&](int i) { indices.push_back(i); });
    return indices;
}

// With the centre at the origin the limit lets x = 80 through and refuses x = 81. Layers run from
// 0 to 2 for a height of 3, so y = 3 and y = -1 have no slot.
TEST(InfiniteMap, SlotsExistOnlyOnItsLayersAndWithinTheRangeLimit) {
    CurrentModules current(HandMade(2, AnyNeighbors));
    InfiniteMap map(3, 1);
    EXPECT_EQ(map.GetSlot({0, 3, 0}), nullptr);
    EXPECT_EQ(map.GetSlot({0, -1, 0}), nullptr);
    EXPECT_EQ(map.GetSlot({81, 0, 0}), nullptr);
    Slot* edge = map.GetSlot({80, 0, 0});
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->Position, (Vec3i{80, 0, 0}));
    EXPECT_EQ(map.GetSlot({80, 0, 0}), edge);

    // Once made, a slot stays reachable wherever the limit moves.
    map.rangeLimitCenter = {-200, 0, 0};
    EXPECT_EQ(map.GetSlot({80, 0, 0}), edge);
    EXPECT_EQ(map.GetSlot({81, 0, 0}), nullptr);
    map.rangeLimitCenter = {81, 0, 0};
    Slot* later = map.GetSlot({81, 0, 0});
    ASSERT_NE(later, nullptr);
    // FindSlot just looks, where GetSlot makes what it does not find. Position 82 is one step from
    // the new centre and so within reach, yet the lookup stays null.
    EXPECT_EQ(map.FindSlot({82, 0, 0}), nullptr);
    EXPECT_EQ(map.GetAllSlots(), (std::vector<Slot*>{edge, later}));
}

// Slots are stored in blocks of columns; made in any order, on either side of
// zero and of a block's edge, each finds its neighbours and keeps its place.
TEST(InfiniteMap, SlotsMadeInAnyOrderFindTheirNeighbours) {
    CurrentModules current(HandMade(2, AnyNeighbors));
    InfiniteMap map(2, 1);
    std::vector<Vec3i> positions;
    // The steps give x = -5, -2, 1 and 4, which makes 40 slots in all. The pairs among them that
    // touch lie along z, at -1/0 and 3/4.
    for (int x = -5; x <= 4; x += 3) {
        for (int z : {-4, -1, 0, 3, 4}) {
            positions.push_back({x, 1, z});
            positions.push_back({x + 1, 0, z});
        }
    }
    // The slots all exist before the first check, so one made early must also have learned of a
    // neighbour made after it.
    for (Vec3i p : positions) ASSERT_NE(map.GetSlot(p), nullptr);
    for (Slot* slot : map.GetAllSlots()) {
        EXPECT_EQ(map.FindSlot(slot->Position), slot);
        for (int d = 0; d < 6; ++d) {
            Slot* found = map.FindSlot(slot->Position + Orientations::Direction[d]);
            if (!found) continue;
            EXPECT_EQ(found->Position, slot->Position + Orientations::Direction[d]);
            EXPECT_EQ(slot->GetNeighbor(d), found) << slot->Position.x << "," << slot->Position.z << " d" << d;
        }
    }
}

TEST(InfiniteMap, RefusesToStartWithoutModuleData) {
    // The data is global, so it is emptied here in case an earlier test left some behind.
    ModuleData::Current = {};
    try {
        InfiniteMap map(6);
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Module data was not available, please create module data first.");
    }
}

// Each constraint acts on the column cell of its layer, on the faces its
// direction names, and new slots start from that cell.
TEST(InfiniteMap, BoundaryConstraintsActOnTheirLayerOfTheColumn) {
    CurrentModules current(testing::Town());
    struct Case {
        C constraint;
        int layer;
        std::vector<int> faces;
    };
    // A negative layer counts down from the top: in a map of six, -1 is layer 5 and -5 is layer 1.
    const Case cases[] = {
        {{0, C::ConstraintDirection::Down, C::ConstraintMode::EnforceConnector, 1}, 0, {Orientations::Down}},
        {{-1, C::ConstraintDirection::Up, C::ConstraintMode::EnforceConnector, 0}, 5, {Orientations::Up}},
        {{1, C::ConstraintDirection::Horizontal, C::ConstraintMode::ExcludeConnector, 1}, 1,
         {Orientations::Left, Orientations::Back, Orientations::Right, Orientations::Forward}},
        {{-5, C::ConstraintDirection::Horizontal, C::ConstraintMode::EnforceConnector, 3}, 1,
         {Orientations::Left, Orientations::Back, Orientations::Right, Orientations::Forward}},
    };
    for (const Case& c : cases) {
        InfiniteMap map(6, 1);
        const C constraints[] = {c.constraint};
        map.ApplyBoundaryConstraints(constraints);
        const Slot& cell = *map.DefaultColumn().GetSlot({0, c.layer, 0});
        const bool enforce = c.constraint.Mode == C::ConstraintMode::EnforceConnector;
        // An empty cell would let the loop below pass without checking anything.
        ASSERT_FALSE(cell.Modules->Empty()) << c.layer;
        for (const Module& module : *cell.Modules) {
            for (int face : c.faces) {
                EXPECT_EQ(module.Fits(face, c.constraint.Connector), enforce) << module.Name << " face " << face;
            }
        }
        Slot& copy = *map.GetSlot({7, c.layer, -3});
        EXPECT_EQ(Indices(*copy.Modules), Indices(*cell.Modules));
        EXPECT_TRUE(std::ranges::equal(copy.ModuleHealth, cell.ModuleHealth));
    }
}

TEST(InfiniteMap, AConstraintOutsideTheLayersIsReportedAndSkipped) {
    CurrentModules current(testing::Town());
    InfiniteMap map(6, 1);
    // These are the first values past either end for a height of six: 6 is one above layer 5, and
    // -7 + 6 = -1 is one below layer 0.
    const C constraints[] = {{6, C::ConstraintDirection::Up, C::ConstraintMode::EnforceConnector, 0},
                             {-7, C::ConstraintDirection::Up, C::ConstraintMode::EnforceConnector, 0}};
    engine::log::Capture capture;
    map.ApplyBoundaryConstraints(constraints);
    EXPECT_EQ(capture.Errors().size(), 2u);
    EXPECT_TRUE(capture.Contains("layer 6 is outside the map's 6 layers"));
    for (Slot* cell : map.DefaultColumn().GetAllSlots()) EXPECT_EQ(cell->Modules->Count(), map.ModuleCount());
}

}  // namespace
}  // namespace procmap
