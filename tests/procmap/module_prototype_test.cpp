#include "procmap/module_prototype.h"

#include "procmap/module.h"
#include "procmap/module_library.h"
#include "procmap/orientations.h"
#include "test_modules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace procmap {
namespace {

ModulePrototype Block(const char* name, std::initializer_list<std::pair<Vec3, Vec3>> boxes) {
    ModulePrototype prototype;
    prototype.Name = name;
    if (boxes.size() > 0) prototype.Mesh.emplace();
    for (auto [min, max] : boxes) prototype.Mesh->AddBox(min, max);
    return prototype;
}

std::vector<std::string> Texts(const ModulePrototype& prototype) {
    std::vector<std::string> texts;
    for (const FaceDetails* face : prototype.Faces()) texts.push_back(face->ToString());
    return texts;
}

TEST(ModulePrototype, FaceTextForms) {
    HorizontalFaceDetails side;
    side.Connector = 7;
    EXPECT_EQ(side.ToString(), "7");
    side.Flipped = true;
    EXPECT_EQ(side.ToString(), "7F");
    side.Symmetric = true;  // symmetric wins over flipped
    EXPECT_EQ(side.ToString(), "7s");

    VerticalFaceDetails cap;
    cap.Connector = 3;
    const char* expected[] = {"3", "3b", "3c", "3d"};
    for (int rotation = 0; rotation < 4; ++rotation) {
        cap.Rotation = rotation;
        EXPECT_EQ(cap.ToString(), expected[rotation]);
    }
    cap.Invariant = true;
    EXPECT_EQ(cap.ToString(), "3i");
}

TEST(ModulePrototype, FacesAreInDirectionOrderAndResetClearsThem) {
    ModulePrototype prototype;
    prototype.Up.Connector = 4;
    prototype.Left.ExcludedNeighbours = {"Other"};
    EXPECT_EQ(prototype.Faces()[Orientations::Up], &prototype.Up);
    EXPECT_EQ(prototype.Faces()[Orientations::Left], &prototype.Left);
    EXPECT_TRUE(prototype.ConnectorsSet());
    prototype.Reset();
    EXPECT_FALSE(prototype.ConnectorsSet());
    EXPECT_TRUE(prototype.Left.ExcludedNeighbours.empty());
}

TEST(ModulePrototype, FirstPrototypeOfALibraryNumbersItsDistinctFacesInDirectionOrder) {
    std::vector<ModulePrototype> library{Block("Slab", {{{-1, -1, -1}, {1, -0.8f, 1}}})};
    library[0].GuessConnectors(library);
    // Sides: the slab's edge; down: a full face; up: nothing.
    EXPECT_EQ(Texts(library[0]), (std::vector<std::string>{"0s", "1i", "0s", "0s", "2i", "0s"}));
}

TEST(ModulePrototype, MirrorImageFacesShareAConnectorFlipped) {
    // A wall along the +x side, short of the top.
    std::vector<ModulePrototype> library{Block("Wall", {{{0.5f, -1, -1}, {1, 0.6f, 1}}})};
    library[0].GuessConnectors(library);
    // Back and Forward show the same strip from opposite sides. The empty top
    // does not share the empty Left face's 0: that fingerprint is not
    // invariant, as a turn brings the wall onto the Left face.
    EXPECT_EQ(Texts(library[0]), (std::vector<std::string>{"0s", "1", "2", "3s", "4i", "2F"}));
}

TEST(ModulePrototype, GuessingReusesTheConnectorsOfEarlierPrototypes) {
    std::vector<ModulePrototype> library{Block("Slab", {{{-1, -1, -1}, {1, -0.8f, 1}}}),
                                         Block("Cube", {{{-1, -1, -1}, {1, 1, 1}}}), Block("Air", {})};
    for (ModulePrototype& prototype : library) prototype.GuessConnectors(library);
    EXPECT_EQ(Texts(library[1]), (std::vector<std::string>{"1s", "1i", "1s", "1s", "1i", "1s"}));
    EXPECT_EQ(Texts(library[2]), (std::vector<std::string>{"2s", "2i", "2s", "2s", "2i", "2s"}));
}

TEST(ModulePrototype, TopsGetTheQuarterTurnsThatMatchAnEarlierTop) {
    // A post in one corner; the second library block has it in the next corner, a quarter turn on.
    std::vector<ModulePrototype> library{Block("Post", {{{0.5f, -1, 0.5f}, {1, 1, 1}}}),
                                         Block("Turned", {{{0.5f, -1, -1}, {1, 1, -0.5f}}})};
    for (ModulePrototype& prototype : library) prototype.GuessConnectors(library);
    EXPECT_EQ(library[1].Down.Connector, library[0].Down.Connector);
    EXPECT_EQ(library[1].Down.Rotation, 1);
    EXPECT_EQ(library[1].Up.Rotation, 1);
}

TEST(ModulePrototype, RotatedVariantsAreIndistinguishableOnlyWithInvariantCaps) {
    ModulePrototype line = testing::KnotTile("Line", 1, 0, 1, 0, 1);
    EXPECT_TRUE(line.CompareRotatedVariants(0, 2));
    EXPECT_FALSE(line.CompareRotatedVariants(0, 1));
    EXPECT_TRUE(testing::KnotTile("Cross", 1, 1, 1, 1, 1).CompareRotatedVariants(0, 3));

    // Flipped sides must agree unless one of them is symmetric.
    ModulePrototype flips = testing::KnotTile("Flips", 1, 5, 5, 5, 5);
    for (HorizontalFaceDetails* side : {&flips.Left, &flips.Back, &flips.Right, &flips.Forward}) {
        side->Symmetric = false;
    }
    flips.Left.Flipped = flips.Right.Flipped = true;
    EXPECT_TRUE(flips.CompareRotatedVariants(0, 2));
    EXPECT_FALSE(flips.CompareRotatedVariants(0, 1));

    line.Up.Invariant = false;
    EXPECT_FALSE(line.CompareRotatedVariants(0, 2));
}

TEST(MapModule, FacesFollowTheRotation) {
    ModulePrototype prototype = testing::KnotTile("Sides", 1, 5, 3, 2, 0);  // Forward 5, Right 3, Back 2, Left 0
    prototype.Up.Connector = 9;
    Module module;
    module.Prototype = &prototype;
    module.Rotation = 1;
    EXPECT_EQ(&module.GetFace(Orientations::Left), &prototype.Back);
    EXPECT_EQ(&module.GetFace(Orientations::Right), &prototype.Forward);
    EXPECT_TRUE(module.Fits(Orientations::Left, 2));
    EXPECT_FALSE(module.Fits(Orientations::Left, 0));
    // Up and Down are the prototype's own, whatever the rotation.
    for (int rotation = 0; rotation < 4; ++rotation) {
        module.Rotation = rotation;
        EXPECT_TRUE(module.Fits(Orientations::Up, 9));
        EXPECT_TRUE(module.Fits(Orientations::Down, 2));
    }
}

// The face outline that `module` shows in `direction`, its block turned as the map builds it.
Fingerprint::Edges Outline(const Module& module, int direction, bool mirrored) {
    Mesh mesh = *module.Prototype->GetMesh(true);
    for (Vec3& v : mesh.Vertices) v = AxisRotation::Turn(module.Rotation) * v;
    return Fingerprint::create(mesh, Orientations::Rotations[direction], 0, mirrored, direction == Orientations::Up);
}

// Guessed connectors, rotations and the matching rules must agree with the
// geometry: two modules may touch exactly where their turned blocks' faces meet.
TEST(ModuleLibrary, NeighboursFromGuessedConnectorsAreThoseWhoseGeometryMeets) {
    std::vector<ModulePrototype> library{
        Block("Slab", {{{-1, -1, -1}, {1, -0.8f, 1}}}),
        Block("Cube", {{{-1, -1, -1}, {1, 1, 1}}}),
        Block("Wall", {{{0.5f, -1, -1}, {1, 0.6f, 1}}}),
        Block("Post", {{{0.4f, -1, 0.4f}, {1, 1, 1}}}),
        Block("Air", {}),
    };
    for (ModulePrototype& prototype : library) prototype.GuessConnectors(library);
    const ModuleData data = BuildModuleData(std::move(library));
    ASSERT_EQ(data.Modules.size(), 11u);  // the wall and the post have four distinct turns

    int touching = 0;
    for (const Module& a : data.Modules) {
        for (int d = 0; d < 6; ++d) {
            for (const Module& b : data.Modules) {
                const int o = Orientations::Opposite(d);
                // Across a side face the neighbour's outline is seen mirrored.
                const bool meets = Fingerprint::Compare(Outline(a, d, false), Outline(b, o, Orientations::IsHorizontal(d)));
                EXPECT_EQ(CanBeNeighbors(a, d, b), meets) << a.Name << " " << Orientations::Names[d] << " " << b.Name;
                EXPECT_EQ(a.PossibleNeighbors[d].Contains(b), meets);
                touching += meets;
            }
        }
    }
    EXPECT_GT(touching, 100);
}

TEST(ModuleLibrary, ExclusionsAndWalkableNeighboursNarrowTheFit) {
    ModulePrototype door = testing::KnotTile("Door", 1, 0, 0, 0, 0);
    door.Forward.EnforceWalkableNeighbor = true;
    door.Forward.Walkable = true;
    ModulePrototype path = testing::KnotTile("Path", 1, 0, 0, 0, 0);
    for (HorizontalFaceDetails* side : {&path.Left, &path.Back, &path.Right, &path.Forward}) side->Walkable = true;
    ModulePrototype hedge = testing::KnotTile("Hedge", 1, 0, 0, 0, 0);
    hedge.Left.ExcludedNeighbours = {"Path"};
    const ModuleData data = BuildModuleData({door, path, hedge});
    auto named = [&](const std::string& name) -> const Module& {
        for (const Module& module : data.Modules) {
            if (module.Name == name) return module;
        }
        throw std::out_of_range(name);
    };
    // Flags keep turned variants apart that connectors alone would merge.
    EXPECT_EQ(data.Modules.size(), 9u);
    const Module& d = named("Door R0");
    const Module& p = named("Path R0");
    const Module& h = named("Hedge R0");

    EXPECT_TRUE(CanBeNeighbors(d, Orientations::Forward, p));
    EXPECT_FALSE(CanBeNeighbors(d, Orientations::Forward, h));  // hedge sides are not walkable
    EXPECT_TRUE(CanBeNeighbors(d, Orientations::Back, h));
    EXPECT_FALSE(CanBeNeighbors(h, Orientations::Left, p));
    EXPECT_FALSE(CanBeNeighbors(p, Orientations::Right, h));  // the same pair seen from the path
    EXPECT_TRUE(CanBeNeighbors(h, Orientations::Right, p));
}

TEST(ModuleLibrary, VariantsCarryNameIndexAndPLogP) {
    const ModuleData data = testing::Knots();
    std::vector<std::string> names;
    for (const Module& module : data.Modules) {
        names.push_back(module.Name);
        EXPECT_EQ(&data.Modules[static_cast<size_t>(module.Index)], &module);
        const float p = module.Prototype->Probability;
        EXPECT_FLOAT_EQ(module.PLogP, p * std::log(p));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Corner R0", "Corner R1", "Corner R2", "Corner R3", "Cross R0",
                                               "Empty R0", "Line R0", "Line R1", "T R0", "T R1", "T R2", "T R3"}));
}

}  // namespace
}  // namespace procmap
