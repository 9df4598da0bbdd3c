// The stored "GameVersion" checks at start.

#include "unit_world.h"

#include "persistence/version.h"

namespace {

using unittest::UnitWorld;

// Only the exact text counts: "1" begins like "1.666" and still drops the saves. A dropped case
// also leaves the last-save setting at "none", and every case ends with "1.666" stored.
struct VersionCheck : ::testing::Test, UnitWorld {};

TEST_F(VersionCheck, AnotherVersionDropsEverySavedGameOnce) {
    auto& store = engine::Prefs::Get();
    const struct {
        const char* stored;  // nullptr: no key
        bool dropped;
    } cases[] = {{nullptr, true}, {"1.5", true}, {"1", true}, {"1.666", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "no key");
        // The slot is written anew in each case, since an earlier one may have dropped it; without
        // this HasSlot(3) would say nothing about the check below.
        saves->Save(3, "");
        if (c.stored) store.SetString("GameVersion", c.stored);
        else store.DeleteKey("GameVersion");
        world.CreateObject("Version")->AddComponent<VersionControll>();
        EXPECT_EQ(SaveManager::HasSlot(3), !c.dropped);
        EXPECT_EQ(Settings::Setting_LastSave.Value() == "none", c.dropped);
        EXPECT_EQ(store.GetString("GameVersion"), "1.666");
        world.CreateObject("Version again")->AddComponent<VersionControll>();  // the next launch keeps them
        EXPECT_EQ(SaveManager::HasSlot(3), !c.dropped);
    }
}

TEST_F(VersionCheck, TheFirstVersionCheckDropsOnlyTheTouchLayout) {
    auto& store = engine::Prefs::Get();
    for (const char* stored : {"", "2", "1"}) {
        SCOPED_TRACE(stored);
        store.SetString("UiPositionElements", "[]");
        store.SetString("GameVersion", stored);
        saves->Save(0, "");
        world.CreateObject("Version")->AddComponent<Version>();
        // A stored "2" is higher than "1" and still loses the layout, so what counts is equality,
        // not age. The saved slot stays in all three cases, unlike with VersionControll.
        EXPECT_EQ(store.HasKey("UiPositionElements"), std::string(stored) == "1");
        EXPECT_EQ(store.GetString("GameVersion"), "1");
        EXPECT_TRUE(SaveManager::HasSlot(0));
    }
}

}  // namespace
