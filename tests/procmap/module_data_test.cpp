/*
 * Checks the module library's JSON form and one real library built from it. A small hand-built
 * library is serialized, parsed and serialized again, then its text is broken in one place at a
 * time to see that parsing returns nothing and logs a single matching error. The last test loads
 * the town library from the assets, makes it current, and collapses constrained maps with it. That
 * order matters: the library must be current before a map exists, and constraints must be in place
 * before the collapse.
 */
#include "procmap/module.h"

#include "platform/log/log.h"
#include "procmap/orientations.h"
#include "procmap/tiling_map.h"
#include "procmap/verify.h"
#include "test_modules.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace procmap {
namespace {

const std::string kTown = std::string(SHOOTER_ASSETS_DIR) + "/Procmap/Town.moduledata.json";

TEST(ModuleData, SerializedDataReadsBackTheSame) {
    ModuleData data = testing::Knots();
    data.Prototypes[0].Left.ExcludedNeighbours = {"Cross"};
    data.Prototypes[0].Up.Rotation = 3;
    data.Prototypes[0].Up.Invariant = false;
    data.Prototypes[0].Mesh.emplace();
    data.Prototypes[0].Mesh->AddBox({-1, -1, -1}, {1, -0.8f, 0.3f});
    const std::string text = data.Serialize();
    const auto read = ModuleData::Parse(text, "test");
    ASSERT_TRUE(read);
    // Equal text shows that no serialized value changed on the way; the checks below cover what
    // text can't show, such as pointers.
    EXPECT_EQ(read->Serialize(), text);
    ASSERT_EQ(read->Modules.size(), data.Modules.size());
    const Module& corner = read->Modules[1];
    EXPECT_EQ(corner.Name, "Corner R1");
    // The pointer must lead into the parsed object's own prototypes, not those of the source data.
    EXPECT_EQ(corner.Prototype, &read->Prototypes[0]);
    EXPECT_EQ(corner.PossibleNeighborsArray[2], data.Modules[1].PossibleNeighborsArray[2]);
    // Connector 2 with rotation 3 prints as "2d"; an invariant face would print "2i" and hide the
    // rotation.
    EXPECT_EQ(corner.Prototype->Up.ToString(), "2d");
    EXPECT_EQ(corner.Prototype->Mesh->Vertices[2].y, -0.8f);
}

TEST(ModuleData, BadContentIsReportedAndGivesNothing) {
    ModuleData data = testing::Knots();
    const std::string good = data.Serialize();
    // Changes the first match only. A pattern that is absent makes find return npos, and replace
    // then throws, so a change in the output format can't pass unnoticed.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string text, error;
    };
    // Each text breaks one rule. For instance, 1e500 is beyond the range of a double, and
    // neighbour 99 is past the last of the twelve modules, whose indices run from 0 to 11.
    const Case cases[] = {
        {"{ not json", "line 1, column 4: syntax error"},
        {"{\"Prototypes\": [1e500]}", "number overflow"},
        {std::string(300'000, '['), "nested deeper than"},
        {"{}", "Prototypes"},
        {replaced("\"Index\": 3", "\"Index\": 4"), "module 3: Index must equal"},
        {replaced("\"Prototype\": \"Cross\"", "\"Prototype\": \"Crossing\""), "unknown prototype Crossing"},
        {replaced("\"Rotation\": 2,", "\"Rotation\": 7,"), "rotation must be 0 to 3"},
        {replaced("\"Probability\": 1.0", "\"Probability\": -1"), "probability must not be negative"},
        {replaced("\"Connector\": 1", "\"Connector\": \"1\""), "prototype 0"},
        {replaced("[0, 1, 2, 3", "[0, 1, 2, 99"), "neighbour index out of range"},
        {replaced("\"Name\": \"Cross\"", "\"Name\": \"Corner\""), "duplicate name Corner"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the count of one error from including earlier cases.
        engine::log::Capture capture;
        EXPECT_FALSE(ModuleData::Parse(c.text, "bad.json")) << c.error;
        ASSERT_EQ(capture.Errors().size(), 1u) << c.error;
        EXPECT_NE(capture.Errors()[0].find("bad.json"), std::string::npos);
        EXPECT_NE(capture.Errors()[0].find(c.error), std::string::npos) << capture.Errors()[0];
    }
    engine::log::Capture capture;
    EXPECT_FALSE(ModuleData::Load("/nonexistent/town.json"));
    EXPECT_TRUE(capture.Contains("cannot read JSON file '/nonexistent/town.json'"));
}

// The demo's library with the constraints its scene uses: solid rock on layer
// 0, the street and the houses on layer 1, air above.
TEST(ModuleData, TownLibraryBuildsAStreetOfHouses) {
    auto loaded = ModuleData::Load(kTown);
    ASSERT_TRUE(loaded);
    testing::CurrentModules current(std::move(*loaded));
    using C = BoundaryConstraint;
    const C constraints[] = {{0, C::ConstraintDirection::Down, C::ConstraintMode::EnforceConnector, 1},
                             {-1, C::ConstraintDirection::Up, C::ConstraintMode::EnforceConnector, 0}};
    std::map<std::string, int> street;
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        TilingMap map({16, 4, 16}, false, seed);
        map.ApplyBoundaryConstraints(constraints);
        // The tiling map takes Up constraints on its top layer only, and no
        // Horizontal ones: layer 0 and 1 get theirs by hand.
        for (int x = 0; x < map.Size.x; ++x) {
            for (int z = 0; z < map.Size.z; ++z) {
                // Layer 0 now needs connector 1 on its top as well as its bottom, while layer 1
                // may not show connector 1 on any side.
                map.GetSlot({x, 0, z})->EnforceConnector(Orientations::Up, 1);
                for (int d : Orientations::HorizontalDirections) map.GetSlot({x, 1, z})->ExcludeConnector(d, 1);
            }
        }
        // Has to stop the test on failure, as the loop below dereferences the module of every
        // slot.
        ASSERT_TRUE(map.Collapse({0, 0, 0}, map.Size)) << seed;
        EXPECT_EQ(FindMisfit(map), std::nullopt) << seed;
        for (Slot* slot : map.GetAllSlots()) {
            const std::string& name = slot->Module->Prototype->Name;
            const int y = slot->Position.y;
            if (y == 1) {
                ++street[name];
            } else {
                EXPECT_EQ(name, y == 0 ? "Solid" : "Air") << y;
            }
        }
    }
    // Counts are summed over the three seeds, so one seed may lack a kind of block. A name that
    // never came up reads as 0 here.
    for (const char* name : {"Ground", "Stairs", "RoomFloor", "RoomWall", "RoomCorner", "RoomDoor"}) {
        EXPECT_GT(street[name], 0) << name;
    }
}

}  // namespace
}  // namespace procmap
