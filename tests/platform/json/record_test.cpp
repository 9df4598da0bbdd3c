/*
 * Checks that types listing their members with ENGINE_JSON_RECORD survive the trip to JSON text
 * and back. Sample and kSampleText are the same save as a value and as text, so each direction is
 * checked against the other. The remaining tests give ReadJson partial or faulty JSON and an
 * existing object, whose unreadable members must keep their values.
 */
#include "platform/json/record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace game {

enum class Difficulty { Easy, Normal, Hard };

struct Weapon {
    std::string id;
    int ammo = 0;
    bool operator==(const Weapon&) const = default;
    ENGINE_JSON_RECORD(Weapon, id, ammo)
};

// Members out of alphabetical order, and private ones, as real saves have.
class Save {
public:
    std::string zone = "start";
    float health = 100.0f;
    std::vector<Weapon> weapons;
    Weapon melee{"knife", 1};
    Difficulty difficulty = Difficulty::Normal;
    bool hardcore = false;
    std::vector<int> keys;
    std::uint8_t slot = 1;
    bool operator==(const Save&) const = default;

    int Secret() const { return secret_; }

private:
    int secret_ = 7;
    // The order here is the order in the JSON; secret_ is private but saved too.
    ENGINE_JSON_RECORD(Save, zone, health, weapons, melee, difficulty, hardcore, keys, slot, secret_)
};

}  // namespace game

namespace engine {
namespace {

using game::Difficulty;
using game::Save;
using game::Weapon;

// melee and secret_ keep their defaults, which is why the text below has knife, 1 and 7.
Save Sample() {
    Save save;
    save.zone = "docks";
    save.health = 0.1f;
    save.weapons = {{"pistol", 12}, {"shotgun", 0}};
    save.difficulty = Difficulty::Hard;
    save.hardcore = true;
    save.keys = {3, 1};
    save.slot = 2;
    return save;
}

constexpr const char* kSampleText =
    R"({"zone":"docks","health":0.1,"weapons":[{"id":"pistol","ammo":12},{"id":"shotgun","ammo":0}],)"
    R"("melee":{"id":"knife","ammo":1},"difficulty":2,"hardcore":true,"keys":[3,1],"slot":2,"secret_":7})";

// Starts from a default Save. The text must be valid JSON, as the result is dereferenced
// unchecked; ReadJson should return true even when single members are bad.
Save Read(const char* text) {
    Save save;
    EXPECT_TRUE(ReadJson(*ParseJson(text, "test"), save));
    return save;
}

TEST(JsonRecordTest, WritesDeclarationOrderCompactlyAndReadsBack) {
    EXPECT_EQ(DumpJson(ToJson(Sample())), kSampleText);
    EXPECT_EQ(Read(kSampleText), Sample());

    // nlohmann's own conversions agree.
    const Json viaNlohmann = Sample();
    EXPECT_EQ(DumpJson(viaNlohmann), kSampleText);
    EXPECT_EQ(viaNlohmann.get<Save>(), Sample());
}

TEST(JsonRecordTest, FloatsWriteTheirShortestForm) {
    // Widened to double, 0.1f would print as 0.10000000149011612; the shortest digits that give
    // the same float back are wanted.
    EXPECT_EQ(DumpJson(ToJson(std::vector<float>{0.1f, 1.0f / 3.0f, 16777216.0f, -2.5e-8f})),
              "[0.1,0.33333334,16777216.0,-2.5e-08]");
    EXPECT_EQ(DumpJson(ToJson(std::vector<bool>{true, false})), "[true,false]");
}

// Each member below is missing, unknown or of the wrong kind: the defaults survive.
TEST(JsonRecordTest, BadMembersKeepCurrentValues) {
    const Save defaults;
    // slot takes 0 to 255, so 256 and -1 are both refused rather than wrapped; 9999999999 does not
    // fit a 32-bit int, and 1.5 is no enum value.
    const char* cases[] = {
        "{}",
        R"({"unknown":1,"Zone":"caps differ","zone":null})",
        R"({"zone":5,"health":"full","weapons":{},"melee":[],"difficulty":1.5,"hardcore":1,"keys":"1,2"})",
        R"({"slot":256,"secret_":-1e30})",
        R"({"slot":-1,"secret_":9999999999})",
    };
    for (const char* text : cases) {
        EXPECT_EQ(Read(text), defaults) << text;
        EXPECT_EQ(Read(text).Secret(), 7) << text;
    }
}

TEST(JsonRecordTest, ReadsOnlyWhatIsThere) {
    Save save = Sample();
    // melee is merged, so its id stays knife, while an empty array does clear keys.
    EXPECT_TRUE(ReadJson(*ParseJson(R"({"health":55,"keys":[],"slot":255,"melee":{"ammo":5}})", "test"), save));
    Save expected = Sample();
    expected.health = 55.0f;
    expected.melee.ammo = 5;
    expected.keys.clear();
    expected.slot = 255;
    EXPECT_EQ(save, expected);
}

TEST(JsonRecordTest, BadElementsReadAsDefaultsAndKeepTheirPlace) {
    // Array elements start from their own defaults: the 7 becomes an empty Weapon and "two"
    // becomes 0, so later elements keep their index.
    const Save save = Read(R"({"weapons":[{"id":"knife","ammo":"x"},7,{"ammo":3}],"keys":[1,"two",3]})");
    EXPECT_EQ(save.weapons, (std::vector<Weapon>{{"knife", 0}, {"", 0}, {"", 3}}));
    EXPECT_EQ(save.keys, (std::vector<int>{1, 0, 3}));
}

TEST(JsonRecordTest, WrongKindForTheWholeRecordLeavesItUntouched) {
    Save save = Sample();
    EXPECT_FALSE(ReadJson(Json::array({1, 2}), save));
    EXPECT_EQ(save, Sample());
}

}  // namespace
}  // namespace engine
