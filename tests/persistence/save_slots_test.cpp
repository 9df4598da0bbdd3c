// The ten slots and the last save: building a document from a live level,
// the quicksave's slot, placing a document's units again, and damaged slots.

#include "unit_world.h"

namespace {

using unittest::UnitWorld;

// A level with one unit of every kind: a crate, a plain trigger, a secret,
// a checkpoint, and a dormant and a fighting monster.
struct Slots : ::testing::Test, UnitWorld {
    Slots() {
        Place("Crate", 10, {-3, 0.45f, 0}, {2});
        Place<TriggerActivator>("Trigger", 1, {0, 1, -4}, {4});
        Place<TriggerActivator>("Secret", 2, {-8, 1, 8});
        Place<TriggerActivator>("Checkpoint", 4, {0, 1, 3})->SetState("Disable");
        dormant = Place("TestMonster", 20, {5, 0, 5});
        fighting = Place("TestMonster", 21, {6, 0, 6});
        fighting->State = "Active";
        // Taken last, so the level's document holds all six units at the places given above. Units
        // that a test adds or moves afterwards differ from it, which the loading tests rely on.
        link.levelDocument = ReadUnitSave(saves->SaveToJson(""), "level");
    }
    // Destroys the live units, then steps the world twice (t = 0 and t = 1/60 both lie below
    // 0.0199), so that a test loads into a level that has none left.
    void ClearLevel() {
        for (MonoUnit* u : UnitEditor::LiveUnits()) engine::Destroy(&u->gameObject());
        Advance(0.02f);
    }
    std::vector<std::string> SlotTexts() {
        std::vector<std::string> texts;
        for (auto* s : Settings::Setting_Saves) texts.push_back(s->Value());
        return texts;
    }
    MonoUnit* dormant;
    MonoUnit* fighting;
};

TEST_F(Slots, SaveWritesTheSlotAndTheLastSave) {
    link.record.health = 55;
    saves->Save(6, "");
    std::optional<UnitSave> s = SaveManager::GetSlotData(6);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->level, 2);
    EXPECT_TRUE(s->slotName.starts_with("Yard  ["));  // no extra text: two spaces
    EXPECT_EQ(s->playerData.health, 55);
    EXPECT_EQ(s->allUnitsToSave.size(), 6u);
    EXPECT_EQ(Settings::Setting_LastSave.Value(), Settings::Setting_Saves[6]->Value());
    EXPECT_EQ(SaveManager::GetLastSave()->slotName, s->slotName);
}

TEST_F(Slots, UnitsThatAreNotSavedOrGoneAreMissing) {
    // Two of the six are left out by different routes: dontSave keeps a living unit out of the
    // document, while RemoveUnit takes the other out of the level.
    dormant->dontSave = true;
    fighting->RemoveUnit();
    std::optional<UnitSave> s = ReadUnitSave(saves->SaveToJson(""), "test");
    EXPECT_EQ(s->allUnitsToSave.size(), 4u);
    EXPECT_EQ(s->GetUnitById(20), nullptr);
    EXPECT_EQ(s->GetUnitById(21), nullptr);
}

// A slot that already holds a quicksave wins, even with empty slots before it: with a manual save
// in 0 and a quicksave in 5, the answer is 5 and not 1. Failing that, the first empty slot is
// taken, so four manual saves give 4. With ten manual saves, slot 0 is overwritten.
TEST_F(Slots, QuickSaveFindsItsSlot) {
    // Saved with no extra text, so its slot name lacks QUICKSAVE and the slot counts as a manual
    // one.
    const std::string manual = saves->SaveToJson("");
    const struct {
        const char* what;
        std::vector<int> manualSlots;
        int quickSlot;  // -1: none yet
        int expected;
    } cases[] = {
        {"all empty", {}, -1, 0},
        {"four manual saves", {0, 1, 2, 3}, -1, 4},
        {"all manual", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, -1, 0},
        {"a quicksave exists", {0, 1, 2, 3, 4, 5, 6, 7, 8}, 9, 9},
        {"a quicksave among gaps", {0}, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so slots filled by the case before must be emptied first.
        for (auto* s : Settings::Setting_Saves) s->SetValue("none");
        for (int i : c.manualSlots) Settings::Setting_Saves[i]->SetValue(manual);
        if (c.quickSlot >= 0) saves->Save(c.quickSlot, "QUICKSAVE");
        bool ran = false;
        // No step of the world follows, so the callback has to run before QuickSave returns.
        saves->QuickSave([&] { ran = true; });
        EXPECT_TRUE(ran);
        EXPECT_NE(SaveManager::GetSlotName(c.expected).find("QUICKSAVE"), std::string::npos);
        EXPECT_EQ(SaveManager::QuickSaveSlot(), c.expected);  // and it stays there
    }
}

TEST_F(Slots, SaveThenLoadGivesTheSameLevelMemberByMember) {
    saves->Save(0, "");
    const UnitSave before = *SaveManager::GetSlotData(0);
    ClearLevel();
    ASSERT_TRUE(saves->Load(0));
    const UnitSave after = *ReadUnitSave(saves->SaveToJson(""), "test");
    // With equal counts and distinct ids, finding each earlier unit in the new document also rules
    // out extra ones.
    ASSERT_EQ(after.allUnitsToSave.size(), before.allUnitsToSave.size());
    for (const Unit& u : before.allUnitsToSave) {
        const Unit* back = after.GetUnitById(u.Id);
        ASSERT_NE(back, nullptr) << u.Id;
        EXPECT_EQ(*back, u) << u.Id;  // ids, states, wiring, places and scales
    }
    EXPECT_EQ(static_cast<TriggerActivator*>(UnitEditor::FindById(4))->State, "Disable");
}

// Where a unit lands depends on its state: the crate and the dormant monster return to the level's
// places, while the monster saved as Active stays where it had gone, at (-6, 0, -6). Units 22 and
// 123456789 were placed after the level's document was taken, and loading brings back neither.
TEST_F(Slots, LoadingPutsThingsBackWhereTheLevelPlacedThem) {
    UnitEditor::FindById(10)->transform().SetPosition({9, 9, 9});  // a crate pushed away
    dormant->transform().SetPosition({1, 1, 1});
    fighting->transform().SetPosition({-6, 0, -6});
    Place("TestMonster", 22, {7, 0, 7})->State = "Appear";
    Place("TestMonster", 123456789, {})->State = "Active";  // not in the level's document
    saves->Save(0, "");
    ClearLevel();
    engine::log::Capture log;
    ASSERT_TRUE(saves->Load(0));
    EXPECT_EQ(UnitEditor::FindById(10)->transform().position(), (engine::Vec3{-3, 0.45f, 0}));
    EXPECT_EQ(UnitEditor::FindById(20)->transform().position(), (engine::Vec3{5, 0, 5}));
    EXPECT_EQ(UnitEditor::FindById(21)->transform().position(), (engine::Vec3{-6, 0, -6}));
    EXPECT_EQ(UnitEditor::FindById(22), nullptr);
    EXPECT_EQ(UnitEditor::FindById(123456789), nullptr);
    EXPECT_TRUE(log.Contains(">>>> GetUnitById(unitS.Id) == null"));
    // No unit is created by loading: the wiring acts on later events.
    EXPECT_FALSE(UnitEditor::FindById(4)->GetComponent<engine::BoxCollider>()->enabled());
}

// With true as the second argument the saved places are used and no level document is needed, so
// the crate stays at (9, 9, 9) instead of going back to (-3, 0.45, 0).
TEST_F(Slots, EditorPlacementUsesTheSavedPlaces) {
    UnitEditor::FindById(10)->transform().SetPosition({9, 9, 9});
    const std::string doc = saves->SaveToJson("");
    ClearLevel();
    link.levelDocument.reset();
    ASSERT_TRUE(saves->LoadFromJson(doc, true));
    EXPECT_EQ(UnitEditor::FindById(10)->transform().position(), (engine::Vec3{9, 9, 9}));
    EXPECT_EQ(UnitEditor::LiveUnits().size(), 6u);
}

TEST_F(Slots, DamagedSlotsAreRefusedAndTheOthersStayIntact) {
    saves->Save(0, "");
    saves->Save(1, "QUICKSAVE");
    const std::string good = Settings::Setting_Saves[0]->Value();
    engine::Json future = engine::Json::parse(good);
    future["version"] = 7;
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"truncated", good.substr(0, 300)},
        {"not JSON", "garbage}{"},
        {"foreign", R"({"UiPositionElements": []})"},
        {"future version", future.dump()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Load(0) at the end of the previous case filled the level again, and the check for no
        // live units needs it empty.
        ClearLevel();
        Settings::Setting_Saves[4]->SetValue(c.text);
        // Taken after the damage, so the later comparison shows that reading, refusing and
        // searching change no slot.
        const std::vector<std::string> stored = SlotTexts();
        engine::log::Capture log;
        EXPECT_TRUE(SaveManager::HasSlot(4));  // a save, if an unreadable one
        EXPECT_FALSE(SaveManager::GetSlotData(4));
        EXPECT_EQ(SaveManager::GetSlotName(4), "");
        EXPECT_FALSE(saves->Load(4));
        EXPECT_TRUE(UnitEditor::LiveUnits().empty());
        EXPECT_FALSE(log.Errors().empty());
        // Slot 4 yields no name, so it can't pass for the quicksave, and the search still ends at
        // slot 1.
        EXPECT_EQ(SaveManager::QuickSaveSlot(), 1);
        EXPECT_EQ(SlotTexts(), stored);
        EXPECT_TRUE(saves->Load(0));  // the others still load
    }
}

TEST_F(Slots, AnUnknownTemplateSkipsThatUnitOnly) {
    engine::Json doc = engine::Json::parse(saves->SaveToJson(""));
    // The first unit in the document is the crate with id 10, the first one placed. The other five
    // still get their places, and the load counts as a success.
    doc["allUnitsToSave"][0]["name"] = "Catapult";
    ClearLevel();
    engine::log::Capture log;
    EXPECT_TRUE(saves->LoadFromJson(doc.dump(), false));
    EXPECT_TRUE(log.Contains("Catapult"));
    EXPECT_EQ(UnitEditor::FindById(10), nullptr);
    EXPECT_EQ(UnitEditor::LiveUnits().size(), 5u);
}

// Unlike editor placement, a normal load needs the level's document. Without it the load reports
// one error and does not fall back on the saved places.
TEST_F(Slots, WithoutTheLevelsDocumentNothingIsPlaced) {
    saves->Save(0, "");
    ClearLevel();
    link.levelDocument.reset();
    engine::log::Capture log;
    EXPECT_FALSE(saves->Load(0));
    EXPECT_TRUE(UnitEditor::LiveUnits().empty());
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(Slots, LastSaveThatIsNoneEmptyOrUnreadableIsNothing) {
    for (const char* text : {"none", "", "{\"level\":"}) {
        Settings::Setting_LastSave.SetValue(text);
        EXPECT_FALSE(SaveManager::GetLastSave()) << text;
    }
}

TEST_F(Slots, AuthoredDocumentHoldsAFreshPlayerAndTheLevelsUnits) {
    // 20 and 3 turn up as the ammunition of the machinegun and the polter, which are then owned,
    // while a count of 0 leaves the shotgun unowned. The pistol is owned with 100 of 100, not the
    // 5 passed first.
    const UnitSave d = SaveManager::AuthoredDocument(5, 0, 20, 0, 0, 3);
    EXPECT_EQ(d.slotName, "");
    EXPECT_EQ(d.level, 0);
    EXPECT_EQ(d.playerData.health, 100);
    EXPECT_EQ(d.playerData.armor, 0);
    EXPECT_EQ(d.playerData.cullingState, std::vector<std::string>{"main"});
    EXPECT_EQ(d.playerData.pistolStat, (WeaponStat{true, "Unnamed", 100, 100}));
    EXPECT_EQ(d.playerData.shotgunStat, (WeaponStat{false, "Unnamed", 0, 100}));
    EXPECT_EQ(d.playerData.machinegunStat, (WeaponStat{true, "Unnamed", 20, 100}));
    EXPECT_EQ(d.playerData.polterStat, (WeaponStat{true, "Unnamed", 3, 100}));
    EXPECT_EQ(d.PlayerRotation, (engine::Quat{0, 0, 0, 0}));
    EXPECT_EQ(d.allUnitsToSave.size(), 6u);

    const auto file = std::filesystem::path(SHOOTER_BINARY_DIR) / "test-data" / "units" / "authored" / "L.txt";
    ASSERT_TRUE(SaveManager::SaveFromEditor(file, 100, 0, 0, 0, 0, 0));
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(ReadUnitSave(text, file.string()));
}

}  // namespace
