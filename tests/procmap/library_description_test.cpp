/*
 * Follows a library from its JSON text to finished module data. ReadLibraryDescription turns the
 * text into prototypes and notes which of them need guessed connectors; PrepareModuleData takes
 * that result over, fills in the guesses, builds the modules and checks that they can be reached.
 * Both answer a bad library with an empty result and a logged error, so the tests put a log
 * Capture in place before the call whose messages they check.
 */
#include "moduledata/library_description.h"

#include "platform/log/log.h"
#include "procmap/orientations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace moduledata {
namespace {

// The order is that of the direction numbers: Left, Down, Back, Right, Up, Forward. The expected
// lists below depend on it.
std::vector<std::string> Texts(const procmap::ModulePrototype& prototype) {
    std::vector<std::string> texts;
    for (const procmap::FaceDetails* face : prototype.Faces()) texts.push_back(face->ToString());
    return texts;
}

TEST(LibraryDescription, ReadsFacesFlagsAndDefaults) {
    const auto library = ReadLibraryDescription(R"({"Prototypes": [
        {"Name": "Door", "Probability": 0.5, "IsInterior": true,
         "Faces": {"Sides": {"Connector": "3s", "Walkable": true}, "Back": {"Connector": "2F",
                   "IsOcclusionPortal": true, "EnforceWalkableNeighbor": true, "ExcludedNeighbours": ["Air"]},
                   "Down": "1c", "Up": "4i"},
         "Boxes": [[-1, -1, -1, 1, -0.8, 1]]},
        {"Name": "Air", "Spawn": false}]})",
                                                "test");
    ASSERT_TRUE(library);
    const procmap::ModulePrototype& door = library->Prototypes[0];
    // Sides fills the four horizontal faces, and Back's own entry then takes the place of one.
    // Down and Up use the short form, a bare connector string.
    EXPECT_EQ(Texts(door), (std::vector<std::string>{"3s", "1c", "2F", "3s", "4i", "3s"}));
    EXPECT_TRUE(door.Left.Walkable);
    EXPECT_FALSE(door.Back.Walkable);  // a face of its own replaces Sides
    EXPECT_TRUE(door.Back.IsOcclusionPortal);
    EXPECT_TRUE(door.Back.EnforceWalkableNeighbor);
    EXPECT_EQ(door.Back.ExcludedNeighbours, (std::vector<std::string>{"Air"}));
    EXPECT_FLOAT_EQ(door.Probability, 0.5f);
    EXPECT_TRUE(door.IsInterior);
    EXPECT_TRUE(door.Spawn);
    EXPECT_EQ(door.Mesh->Triangles.size(), 6u * 4 * 3);
    // Air names no faces, so its connectors are marked to be guessed; Door names its own and keeps
    // them.
    EXPECT_EQ(library->Guessed, (std::vector<bool>{false, true}));
    EXPECT_FALSE(library->Prototypes[1].Spawn);
    EXPECT_FALSE(library->Prototypes[1].Mesh);
}

TEST(LibraryDescription, MistakesAreReportedWithTheirPrototype) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Horizontal and vertical faces take different suffixes, so 3s is refused on Up and 3i on
    // Left. Sides with Up still lacks Down, which makes five faces of six. The mesh has three
    // coordinates, hence one vertex, and index 1 is already out of range.
    const Case cases[] = {
        {R"({"Prototypes": []})", "no prototypes"},
        {R"({"Prototypes": [{"Name": "A"}, {"Name": "A"}]})", "A: the name is used twice"},
        {R"({"Prototypes": [{"Name": "A", "Faces": {"Up": "3s"}}]})", "Up face \"3s\" is not a connector"},
        {R"({"Prototypes": [{"Name": "A", "Faces": {"Left": "3i"}}]})", "Left face \"3i\" is not a connector"},
        {R"({"Prototypes": [{"Name": "A", "Faces": {"Sides": "1s", "Up": "2i"}}]})", "all six faces"},
        {R"({"Prototypes": [{"Name": "A", "Faces": {"Top": "2i"}}]})", "unknown face Top"},
        {R"({"Prototypes": [{"Name": "A", "Faces": {"Sides": {"ExcludedNeighbours": ["B"]}}}]})",
         "A: excludes unknown prototype B"},
        {R"({"Prototypes": [{"Name": "A", "Boxes": [[0, 0, 0, 1]]}]})", "a box is"},
        {R"({"Prototypes": [{"Name": "A", "Mesh": {"Vertices": [0, 0, 0], "Triangles": [0, 0, 1]}}]})",
         "mesh index out of range"},
        {R"({"Prototypes": [{"Name": "A", "Probability": -2}]})", "probability must not be negative"},
    };
    for (const Case& c : cases) {
        engine::log::Capture capture;
        EXPECT_FALSE(ReadLibraryDescription(c.text, "lib.json")) << c.error;
        // Stops the test on a wrong count, because the lines below index the first error.
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_NE(capture.Errors()[0].find("Library lib.json: "), std::string::npos);
        EXPECT_NE(capture.Errors()[0].find(c.error), std::string::npos) << capture.Errors()[0];
    }
}

TEST(LibraryDescription, MeshOnlyPrototypesGetGuessedConnectors) {
    auto library = ReadLibraryDescription(R"({"Prototypes": [
        {"Name": "Slab", "Boxes": [[-1, -1, -1, 1, -0.8, 1]]},
        {"Name": "Cube", "Boxes": [[-1, -1, -1, 1, 1, 1]]},
        {"Name": "Air", "Spawn": false}]})",
                                          "test");
    ASSERT_TRUE(library);
    engine::log::Capture capture;
    // Nothing can stand on the cube or beside the slab's edge but more of the same: still reachable.
    const auto data = PrepareModuleData(std::move(*library));
    ASSERT_TRUE(data);
    // Faces with the same outline share a number: the slab's bottom and the cube's top and bottom
    // are full squares and get 1i. Side faces are numbered apart from these, so the cube's 1s is
    // unrelated to its 1i.
    EXPECT_EQ(Texts(data->Prototypes[0]), (std::vector<std::string>{"0s", "1i", "0s", "0s", "2i", "0s"}));
    EXPECT_EQ(Texts(data->Prototypes[1]), (std::vector<std::string>{"1s", "1i", "1s", "1s", "1i", "1s"}));
    // One module per prototype, as a quarter turn about the vertical axis leaves the slab and the
    // cube unchanged.
    EXPECT_EQ(data->Modules.size(), 3u);
    EXPECT_TRUE(capture.Errors().empty());
}

TEST(LibraryDescription, UnreachableModulesAreReported) {
    auto library = ReadLibraryDescription(R"({"Prototypes": [
        {"Name": "Floor", "Faces": {"Sides": "1s", "Down": "0i", "Up": "0i"}},
        {"Name": "Ledge", "Faces": {"Sides": "1s", "Right": "2", "Down": "0i", "Up": "0i"}}]})",
                                          "test");
    ASSERT_TRUE(library);
    engine::log::Capture capture;
    EXPECT_FALSE(PrepareModuleData(std::move(*library)));
    // Its unflipped side would need a flipped one across.
    EXPECT_TRUE(capture.Contains("Module Ledge R0 cannot be reached from direction 3 (2)!"));
}

}  // namespace
}  // namespace moduledata
