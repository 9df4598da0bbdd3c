// The level tool run as the build runs it: a small source built into its
// scene, document and map; a table of broken sources, each refused with its
// file and place; hand-made scenes' documents; and the campaign's documents
// as the build wrote them.

#include "persistence/unit_save.h"
#include "platform/json/json.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;
using engine::Json;

namespace {

// `code` is the tool's exit code, or -1 if it did not exit normally; `output` holds its standard
// output and error together.
struct Result {
    int code;
    std::string output;
};

// Runs the tool through the shell and waits for it to end. The arguments are pasted in as they
// are, so a path with a space would split into two.
Result LevelBuild(const std::string& args) {
    // popen reads standard output only; sending standard error there too lets the tests find a
    // message whichever stream it was written to.
    const std::string cmd = std::string(LEVELBUILD_EXE) + " " + args + " 2>&1";
    Result r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    // The pipe is read until fread returns 0, before pclose: a tool with much to say would
    // otherwise still be writing when its reader closes.
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    // pclose returns a wait status, not the exit code, so the code has to be taken out of it. A
    // tool killed by a signal gives -1, which no test can mistake for the 1 of a refused source.
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Gives nothing when the file cannot be opened, so a test can assert that the document is there
// before reading it.
std::optional<UnitSave> ReadDocument(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    // The empty braces are the end-of-stream iterator: the whole file is taken, white space
    // included.
    std::string text((std::istreambuf_iterator<char>(in)), {});
    return ReadUnitSave(text, file.string());
}

// Two rooms joined by a red door, the north one a culling section shown
// across the doorway, a switch door on the way out, a trigger wired to a
// crate and a sealed vault on the side.
const char* kGood = R"({
  "title": "Probe",
  "materials": {"floor": {"color": "#6b645c"}, "wall": {"color": "#8a5a48"}},
  "player": {"at": [0, 0.95, -6], "facing": 90, "weapons": {"Shotgun": 20}},
  "brushes": [
    {"material": "wall", "brushes": [
      {"room": [[-6, 0, -8], [6, 4, 4]], "floor": "floor", "openings": [{"side": "north", "at": 0}]},
      {"room": [[-6, 0, 5], [6, 4, 14]], "floor": "floor", "section": "north",
       "openings": [{"side": "south", "at": 0}, {"side": "east", "at": 10}]},
      {"room": [[7, 0, 8], [10, 4, 12]], "floor": "floor", "openings": [{"side": "west", "at": 10}]},
      {"room": [[20, 0, 0], [24, 4, 4]], "floor": "floor", "material": "wall"},
      {"stairs": [[-4, 0, -5], [-4, 1, -2]], "width": 2},
      {"ramp": [[3, 0, -5], [3, 1, -2]], "width": 2},
      {"wedge": [[-5, 0, 8], [-3, 1, 10]], "rise": "east"}
    ]}
  ],
  "units": [
    {"id": "trigger", "kind": "Trigger", "at": [0, 0, -2], "size": [6, 2, 1], "onDestroy": ["crate"]},
    {"id": "crate", "kind": "Crate", "at": [2, 0, 0], "health": 15},
    {"id": "key", "kind": "RedKey", "at": [-3, 0, 0]},
    {"id": "red-door", "kind": "RedDoor", "at": [0, 0, 4.5]},
    {"id": "switch", "kind": "DigitalSwitch", "at": [0, 1.4, 13.9], "onCreate": ["exit-door"]},
    {"id": "exit-door", "kind": "SwitchDoor", "at": [6.5, 0, 10], "facing": 90},
    {"id": "exit", "kind": "Exit", "at": [8.5, 0, 10], "size": [2, 2, 2]},
    {"id": "show-north", "kind": "Culling", "at": [0, 0, 4.5], "size": [4, 3, 2], "show": "north"}
  ]
})";

// One way to spoil the good source. `breakIt` edits a fresh copy of it and `name` becomes the name
// of the file written. `problem` is searched for as a substring, so a row may stop early where the
// rest of the message, such as a coordinate, is not worth pinning.
struct BrokenSource {
    const char* name;
    std::function<void(Json&)> breakIt;
    const char* problem;  // after "<file>: "
};

// Returns a reference into the document, so a row edits the unit in place. An unknown id throws: a
// misspelt row must fail loudly and not hand the tool an unbroken source.
Json& Placed(Json& level, const std::string& id) {
    for (Json& u : level["units"]) {
        if (u["id"] == id) return u;
    }
    throw std::runtime_error("no unit " + id);
}

// Returns straight after erasing, since the iterator is no longer valid. Units behind the removed
// one move up by one, which changes their index in the tool's messages; an id that is not there is
// passed over.
void Remove(Json& level, const std::string& id) {
    Json& units = level["units"];
    for (auto it = units.begin(); it != units.end(); ++it) {
        if ((*it)["id"] == id) {
            units.erase(it);
            return;
        }
    }
}

// Indexes count from 0 in the source as it stands after the change. The red door is units[3] in
// the good source but units[2] in DoorWithoutKey, because the key before it is gone; reordering
// the good source means renumbering these messages. SteepStairs raises the rise to 2 while the run
// from z = -5 to -2 stays 3 long: 8 steps of 0.5 would need 4.
const BrokenSource kBroken[] = {
    {"UnknownKind", [](Json& l) { Placed(l, "crate")["kind"] = "Crat"; }, "units[1] 'crate': unknown unit kind 'Crat'"},
    {"DanglingWire", [](Json& l) { Placed(l, "trigger")["onDestroy"] = Json::array({"crate", "ghost"}); },
     "units[0] 'trigger': onDestroy names 'ghost', which no unit of the level has"},
    {"SharedId", [](Json& l) { Placed(l, "crate")["id"] = "key"; }, "units[2] 'key': another unit has the id 'key'"},
    {"KeyWithoutDoor", [](Json& l) { Placed(l, "red-door")["kind"] = "Door"; },
     "units[2] 'key': a red key, but no door of the level needs it"},
    {"DoorWithoutKey", [](Json& l) { Remove(l, "key"); },
     "units[2] 'red-door': the door needs the red key, which the level does not have"},
    {"DoorWithoutSwitch", [](Json& l) { Placed(l, "switch")["onCreate"] = Json::array(); },
     "units[5] 'exit-door': no switch opens the door"},
    {"StartOffTheMesh", [](Json& l) { l["player"]["at"] = Json::array({40, 0.95, 40}); },
     "player: the start (40, 0.95, 40) is not on the navigation mesh"},
    {"StartInAWall", [](Json& l) { l["player"]["at"] = Json::array({-6.25, 0.95, 0}); },
     "player: the start (-6.25, 0.95, 0) is not on the navigation mesh"},
    {"DoorOutOfReach", [](Json& l) { Placed(l, "exit-door")["at"] = Json::array({22, 0, 2}); },
     "units[5] 'exit-door': no path from the start reaches it"},
    {"KeyBehindItsDoor", [](Json& l) { Placed(l, "key")["at"] = Json::array({-3, 0, 10}); },
     "units[2] 'key': no path from the start reaches it, through the doors the level lets open"},
    {"ExitBehindAnUnpressableSwitch", [](Json& l) { Placed(l, "switch")["at"] = Json::array({8.5, 1.4, 11.9}); },
     "units[6] 'exit': no path from the start reaches it, through the doors the level lets open"},
    {"NoWayOut", [](Json& l) { Remove(l, "exit"); }, "units: no Exit or End: the level has no way out"},
    {"SealedEndThatNothingOpens", [](Json& l) { Placed(l, "exit")["kind"] = "SealedEnd"; },
     "units[6] 'exit': sealed, and no unit lists it in its onCreate or onDestroy"},
    {"UnknownMaterial", [](Json& l) { l["brushes"][0]["brushes"][4]["material"] = "marble"; },
     "brushes[0]/brushes[4]: no material named 'marble'"},
    {"SteepStairs", [](Json& l) { l["brushes"][0]["brushes"][4]["stairs"][1] = Json::array({-4, 2, -2}); },
     "brushes[0]/brushes[4]: stairs rising 2 need 8 steps, each at least 0.5 deep: 4 long, not 3"},
    {"TwoShapes", [](Json& l) { l["brushes"][0]["brushes"][5]["box"] = Json::array({Json::array({0, 0, 0}), Json::array({1, 1, 1})}); },
     "brushes[0]/brushes[5]: a brush has one shape"},
    {"UnknownTrim", [](Json& l) { l["brushes"][0]["brushes"][0]["trim"] = "gold"; },
     "brushes[0]/brushes[0]: no material named 'gold'"},
    {"WrongTrim", [](Json& l) { l["brushes"][0]["brushes"][0]["trim"] = 3; },
     "brushes[0]/brushes[0]/trim: expected true, false or a material's name"},
    // Where the culled north room's floor meets the south room's, in the doorway.
    {"UncoveredDoorway", [](Json& l) { Remove(l, "show-north"); },
     "section 'north': the way in from the floor outside every section at (0, 0, 4.4) is reached from the start past no "
     "Culling volume that shows it: a player can walk onto its floor while it sleeps and fall"},
    {"ShowVolumeBesideTheDoorway", [](Json& l) { Placed(l, "show-north")["at"] = Json::array({-3, 0, 3}); },
     "section 'north': the way in from the floor outside every section at (0, 0, 4.4) is reached from the start"},
    {"ShowVolumeAsleepInItsSection", [](Json& l) { Placed(l, "show-north")["section"] = "north"; },
     "section 'north': the way in from the floor outside every section at (0, 0, 4.4) is reached from the start"},
    {"HiddenInTheDoorway", [](Json& l) {
         // Appended last, so the other units keep their indexes. It sits in the same doorway as
         // 'show-north', which stays in place, so the fault is the hiding and not a missing show
         // volume.
         l["units"].push_back(Json::parse(R"({"id": "hide-north", "kind": "Culling", "at": [0, 0, 5], "size": [4, 3, 1], "hide": "north"})"));
     },
     "section 'north': the way in from the floor outside every section at (0, 0, 4.4) lies in 'hide-north', which hides it"},
    {"HiddenOverItsOwnFloor", [](Json& l) {
         // At z = 10 this volume lies well inside the north room, which runs from 5 to 14, so the
         // doorway plays no part. The expected text stops before the coordinates.
         l["units"].push_back(Json::parse(R"({"id": "hide-north", "kind": "Culling", "at": [0, 0, 10], "size": [4, 3, 1], "hide": "north"})"));
     },
     "section 'north': 'hide-north' hides it over its own floor at ("},
    {"StartInASleepingSection", [](Json& l) { l["brushes"][0]["brushes"][0]["section"] = "south"; },
     "player: the start stands on section 'south', which sleeps until a volume shows it"},
    {"MisspeltMember", [](Json& l) { Placed(l, "crate")["helth"] = 3; }, "units[1]: unknown field 'helth'"},
    {"WrongValue", [](Json& l) { Placed(l, "crate")["at"] = "here"; }, "units[1]/at: expected [x, y, z]"},
};

// Emptied on every call, so files from an earlier run cannot satisfy or spoil the checks on what
// the tool wrote. Each test needs a name of its own, or one would delete another's files.
fs::path TestDir(const std::string& name) {
    const fs::path dir = fs::path(SHOOTER_BINARY_DIR) / "test-data" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The file's stem becomes the level's name: Probe.json gives Scenes/Probe.json and
// Levels/Probe.txt. The temporary stream closes at the end of its statement, so the source is
// complete on disk before the tool starts.
fs::path WriteSource(const fs::path& dir, const std::string& name, const Json& source) {
    const fs::path file = dir / (name + ".json");
    std::ofstream(file) << source.dump(1);
    return file;
}

TEST(LevelTool, BuildsASourceIntoItsSceneDocumentAndMap) {
    const fs::path dir = TestDir("levelbuild-good");
    const fs::path file = WriteSource(dir, "Probe", Json::parse(kGood));
    Result r = LevelBuild("--assets " + std::string(SHOOTER_ASSETS_DIR) + " --out " + (dir / "out").string() + " --maps " +
                          (dir / "maps").string() + " --source " + file.string());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir / "out/Scenes/Probe.json"));
    EXPECT_GT(fs::file_size(dir / "maps/Probe.png"), 1000u);

    // The rooms' trim, in a shade of their walls, is drawn only: what walks meets the walls alone.
    std::ifstream sceneFile(dir / "out/Scenes/Probe.json");
    const Json scene = Json::parse(sceneFile);
    // The two colours of the good source as fractions, in the form the scene stores them: 0x8a is
    // 138, and 138 / 255 is about 0.541. They must change together with the materials above.
    const Json wall = Json::array({0x8a / 255.0, 0x5a / 255.0, 0x48 / 255.0}), floor = Json::array({0x6b / 255.0, 0x64 / 255.0, 0x5c / 255.0});
    int trim = 0;
    for (const Json& o : scene["objects"]) {
        // Counts on the renderer being an object's first component; objects without one are passed
        // over.
        if (!o.contains("components") || o["components"][0]["type"] != "MeshRenderer") continue;
        const Json& color = o["components"][0]["material"]["_Color"];
        // Red alone tells the two apart, about 0.541 for the wall and 0.420 for the floor. One
        // step of a colour byte is about 0.0039, so the tolerance of 0.001 does not take a
        // neighbouring shade for a match.
        auto near = [&](const Json& c) { return std::abs(color[0].get<double>() - c[0].get<double>()) < 1e-3; };
        if (near(wall) || near(floor)) continue;
        // Whatever is drawn in neither colour counts as trim. It must have the renderer as its
        // only component, so nothing can collide with it, and be darker than the wall.
        ++trim;
        EXPECT_EQ(o["components"].size(), 1u) << o.dump();
        EXPECT_LT(color[0].get<double>(), wall[0].get<double>());
    }
    // Without a minimum the loop would pass on a scene that has no trim at all.
    EXPECT_GT(trim, 20);

    std::optional<UnitSave> doc = ReadDocument(dir / "out/Resources/Levels/Probe.txt");
    ASSERT_TRUE(doc);
    // The source has eight units; the exit and the culling volume are not in the document.
    ASSERT_EQ(doc->allUnitsToSave.size(), 6u);  // the exit is the scene's
    // The document numbers the units from 1 in source order, and wires turn from names into these
    // numbers: the trigger is 1 and its "crate" becomes 2, while the switch, 5, opens door 6.
    const ::Unit* trigger = doc->GetUnitById(1);
    ASSERT_TRUE(trigger);
    EXPECT_EQ(trigger->name, "Trigger");
    EXPECT_EQ(trigger->OnDestroy, std::vector<int>{2});
    EXPECT_EQ(trigger->position, (engine::Vec3{0, 1, -2}));  // a volume stands on its floor point
    EXPECT_EQ(trigger->scale, (engine::Vec3{6, 2, 1}));
    EXPECT_EQ(doc->GetUnitById(2)->health, 15);
    EXPECT_EQ(doc->GetUnitById(4)->State, "Close");  // the template's own
    EXPECT_EQ(doc->GetUnitById(5)->OnCreate, std::vector<int>{6});
    EXPECT_EQ(doc->PlayerPosition, (engine::Vec3{0, 0.95f, -6}));
    // Facing 90 turns the forward axis from +z to +x; the comparison is approximate because the
    // rotation is computed.
    EXPECT_NEAR((doc->PlayerRotation * engine::Vec3::Forward()).x, 1, 1e-4);
    EXPECT_TRUE(doc->playerData.shotgunStat.have);
    EXPECT_EQ(doc->playerData.shotgunStat.currentAmmo, 20);
}

TEST(LevelTool, RefusesEveryBrokenSourceNamingTheFileAndThePlace) {
    const fs::path dir = TestDir("levelbuild-broken");
    // All the broken sources go to one run of the tool, so the test also shows that one refusal
    // does not keep the others from being checked.
    std::string args = "--assets " + std::string(SHOOTER_ASSETS_DIR) + " --out " + (dir / "out").string();
    std::vector<std::pair<fs::path, const BrokenSource*>> files;
    for (const BrokenSource& b : kBroken) {
        // Parsed anew for each row, so that one row's damage does not carry over into the next.
        Json source = Json::parse(kGood);
        b.breakIt(source);
        files.push_back({WriteSource(dir, b.name, source), &b});
        args += " --source " + files.back().first.string();
    }
    Result r = LevelBuild(args);
    EXPECT_EQ(r.code, 1);
    for (const auto& [file, b] : files) {
        // The file's path in front ties a message to its own source: several rows expect nearly
        // the same words about the way into 'north'.
        EXPECT_NE(r.output.find(file.string() + ": " + b->problem), std::string::npos) << b->name << "\n" << r.output;
        // A refused source must leave neither a scene nor a document behind, or a later step could
        // pick up half a level.
        EXPECT_FALSE(fs::exists(dir / "out/Scenes" / (std::string(b->name) + ".json"))) << b->name;
        EXPECT_FALSE(fs::exists(dir / "out/Resources/Levels" / (std::string(b->name) + ".txt"))) << b->name;
    }
}

TEST(LevelTool, WritesAHandMadeScenesDocumentAndFailsOnBrokenWiring) {
    const fs::path out = TestDir("levelbuild-handmade");
    // No --source here: the tool works from the scenes in the assets folder, which for this test
    // is a small one of the test data.
    Result r = LevelBuild("--assets " + (fs::path(SHOOTER_TEST_DATA_DIR) / "content").string() + " --out " + out.string());
    // The run as a whole fails because of the Broken scene, yet the Good scene's document is still
    // written, as the checks below show.
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("Scenes/Broken.json: units 'First' and 'Second' share the id 3"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Scenes/Broken.json: unit 'Second' names id 40"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(out / "Resources/Levels/Broken.txt"));
    EXPECT_FALSE(fs::exists(out / "Resources/Levels/None.txt"));

    std::optional<UnitSave> good = ReadDocument(out / "Resources/Levels/Good.txt");
    ASSERT_TRUE(good);
    ASSERT_EQ(good->allUnitsToSave.size(), 2u);  // the prop is not saved
    EXPECT_EQ(good->GetUnitById(7)->position, (engine::Vec3{1, 0, 2}));
    EXPECT_EQ(good->GetUnitById(8)->OnDestroy, std::vector<int>{7});
    EXPECT_TRUE(good->playerData.pistolStat.have);
}

// Builds the campaign's documents again and compares them, as parsed values and not as text, with
// those the build left in the generated folder. A mismatch means that the two no longer come from
// the same tool and sources.
TEST(LevelTool, TheCampaignsDocumentsAreTheToolsOwn) {
    const fs::path out = TestDir("levelbuild-game");
    Result r = LevelBuild("--assets " + std::string(SHOOTER_ASSETS_DIR) + " --out " + out.string());
    ASSERT_EQ(r.code, 0) << r.output;
    const fs::path built = fs::path(SHOOTER_GENERATED_DIR) / "Resources/Levels";
    size_t documents = 0;
    // Follows the fresh output, so each document the tool writes now must have an equal one from
    // the build.
    for (const auto& e : fs::directory_iterator(out / "Resources/Levels")) {
        std::optional<UnitSave> fresh = ReadDocument(e.path());
        std::optional<UnitSave> before = ReadDocument(built / e.path().filename());
        ASSERT_TRUE(fresh && before) << e.path();
        EXPECT_EQ(*fresh, *before) << e.path();
        ++documents;
    }
    // An empty folder would pass the loop without comparing anything.
    EXPECT_GE(documents, 2u);
    // Pins the number of units saved for the test level; adding or removing a saved unit there
    // means changing this number.
    EXPECT_EQ(ReadDocument(out / "Resources/Levels/TestLevel.txt")->allUnitsToSave.size(), 32u);
}

}  // namespace
