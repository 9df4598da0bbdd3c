// The save document as text: member order and forms, reading back, and what
// a damaged or foreign document does.

#include "persistence/unit_save.h"

#include "platform/log/log.h"

#include <gtest/gtest.h>

namespace {

// Health is 77 and not the default 100, and the crate's scale 0.5 and not 1, so losing such a
// member in writing or reading can't be hidden by its default. One unit carries OnDestroy and the
// other OnCreate, so swapped lists would show.
UnitSave Sample() {
    UnitSave s;
    s.level = 3;
    s.slotName = "Yard  [2026-01-02 10:11:12]";
    s.playerData.health = 77;
    s.playerData.gameplayTime = 12.5f;
    s.playerData.position = {1.5f, -2, 0.1f};
    s.playerData.rotation = {0, 0.7071068f, 0, 0.7071068f};
    s.playerData.cullingState = {"main", "cellar"};
    s.playerData.blueKey = true;
    s.playerData.riffleStat = {.have = true, .name = "Unnamed", .currentAmmo = 7, .maxAmmo = 50};
    Unit crate;
    crate.name = "Crate";
    crate.health = 40;
    crate.position = {1, 2, 3};
    crate.Id = 10;
    crate.scale = {0.5f, 0.5f, 0.5f};
    crate.State = "Default";
    crate.OnDestroy = {11, 12};
    Unit monster;
    monster.name = "Chicken";
    monster.health = 9;
    monster.Id = 11;
    monster.isMonster = true;
    monster.rotation = {0, 1, 0, 0};
    monster.State = "Active";
    monster.OnCreate = {4};
    s.allUnitsToSave = {crate, monster};
    return s;
}

// Follows the order in which the Json iterates, so the order checks hold only as long as
// engine::Json keeps members as written and does not sort them.
std::vector<std::string> Keys(const engine::Json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

TEST(SaveDocument, MembersInDeclarationOrderAndVectorsAsObjects) {
    const std::string text = WriteUnitSave(Sample());
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const engine::Json j = engine::Json::parse(text);
    using V = std::vector<std::string>;
    EXPECT_EQ(Keys(j), (V{"level", "slotName", "PlayerPosition", "PlayerRotation", "PlayerHealth", "PlayerArmor",
                         "playerData", "allUnitsToSave", "version"}));
    EXPECT_EQ(Keys(j["playerData"]),
              (V{"health", "armor", "gameplayTime", "position", "rotation", "difficulty", "selectedWeapon",
                 "cullingState", "redKey", "blueKey", "yellowKey", "pistolStat", "shotgunStat", "machinegunStat",
                 "riffleStat", "plasmaStat", "polterStat"}));
    EXPECT_EQ(Keys(j["playerData"]["riffleStat"]), (V{"have", "name", "currentAmmo", "maxAmmo"}));
    EXPECT_EQ(Keys(j["allUnitsToSave"][0]), (V{"name", "health", "position", "Id", "isMonster", "isSecret", "rotation",
                                               "scale", "State", "OnCreate", "OnDestroy"}));
    // The float 0.1f has to be written as 0.1. Widened to a double it would be about 0.1000000015
    // and differ from the parsed literal.
    EXPECT_EQ(j["playerData"]["position"], engine::Json::parse(R"({"x":1.5,"y":-2.0,"z":0.1})"));
    EXPECT_EQ(Keys(j["PlayerRotation"]), (V{"x", "y", "z", "w"}));
    EXPECT_EQ(j["allUnitsToSave"][0]["OnDestroy"], engine::Json::parse("[11,12]"));
}

TEST(SaveDocument, ReadsBackEqualMemberByMember) {
    const UnitSave s = Sample();
    std::optional<UnitSave> back = ReadUnitSave(WriteUnitSave(s), "test");
    ASSERT_TRUE(back);
    // The parts are compared before the whole, so a failure points at the player or at one unit.
    EXPECT_EQ(back->playerData, s.playerData);
    ASSERT_EQ(back->allUnitsToSave.size(), 2u);
    EXPECT_EQ(back->allUnitsToSave[0], s.allUnitsToSave[0]);
    EXPECT_EQ(back->allUnitsToSave[1], s.allUnitsToSave[1]);
    EXPECT_EQ(*back, s);
    EXPECT_EQ(back->GetUnitById(11)->name, "Chicken");
    EXPECT_EQ(back->GetUnitById(99), nullptr);
}

TEST(SaveDocument, DocumentsWithoutVersionAreTheFirstFormat) {
    engine::Json j = engine::Json::parse(WriteUnitSave(Sample()));
    // The document is otherwise complete, so the missing version alone is what gets read as 1.
    j.erase("version");
    std::optional<UnitSave> back = ReadUnitSave(j.dump(), "test");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->version, 1);
}

TEST(SaveDocument, DamagedOrForeignTextIsRefusedWithAnError) {
    // The text ends in "version":1}, so dropping two characters and adding 2} raises the version,
    // and the quoted form turns it into a string. A member written after version, or a version of
    // two digits, would break both cases.
    const std::string good = WriteUnitSave(Sample());
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "slot 4"},
        {"empty", "", "slot 4"},
        {"not JSON", "QUICKSAVE but not a document", "slot 4"},
        {"an array", "[1, 2, 3]", "not a save document"},
        {"another program's JSON", R"({"width": 1280, "height": 720})", "not a save document"},
        {"units not a list", R"({"level": 0, "playerData": {}, "allUnitsToSave": 5})", "allUnitsToSave"},
        {"a newer version", good.substr(0, good.size() - 2) + "2}", "newer"},
        {"a version that is no number", good.substr(0, good.size() - 2) + "\"2\"}", "version"},
    };
    for (const Case& c : cases) {
        engine::log::Capture log;
        EXPECT_FALSE(ReadUnitSave(c.text, "slot 4")) << c.what;
        // Exactly one error is expected. It carries the reason and also the source name passed as
        // the second argument, so the log tells which slot is bad.
        ASSERT_EQ(log.Errors().size(), 1u) << c.what;
        EXPECT_NE(log.Errors()[0].find(c.error), std::string::npos) << c.what << ": " << log.Errors()[0];
        EXPECT_NE(log.Errors()[0].find("slot 4"), std::string::npos) << c.what;
    }
}

// A bad member inside the player or a unit is tolerated, whereas a wrong shape at the top, such as
// allUnitsToSave being 5, refuses the whole text.
TEST(SaveDocument, BadMembersKeepTheirDefaults) {
    // Not a document this game writes, but it must not bring anything down.
    std::optional<UnitSave> s = ReadUnitSave(
        R"({"level": 1, "playerData": {"health": "lots", "position": {"x": 1}},
            "allUnitsToSave": [7, {"name": "Crate", "Id": 3, "scale": null}]})",
        "test");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->playerData.health, 100);
    // A vector needs all its parts: with y and z missing, the given x of 1 is dropped as well.
    EXPECT_EQ(s->playerData.position, (engine::Vec3{}));
    ASSERT_EQ(s->allUnitsToSave.size(), 2u);
    // The 7 is not an object, yet it still takes a place in the list as a default unit, so the
    // crate stays at index 1.
    EXPECT_EQ(s->allUnitsToSave[0].name, "");
    EXPECT_EQ(s->allUnitsToSave[1].scale, (engine::Vec3{1, 1, 1}));
}

}  // namespace
