// The timed autosave: when it saves, when it skips a turn, and stopping it.

#include "unit_world.h"

namespace {

using unittest::UnitWorld;

// Checks when the timed autosave may save and how its turns are spaced. One test calls TryAutosave
// directly for each set of conditions, while the others start the repeating turns with
// StartAutoSaveKD and move the clock with Advance. The shared link supplies the player's condition
// and collects messages and sounds, and a save shows as slot 0 being filled.
struct Autosave : ::testing::Test, UnitWorld {};

TEST_F(Autosave, SavesOnlyWithThePlayerInControlOnTheGroundUnhurtAndNoFight) {
    // The first row meets every condition and saves, and each later row spoils just one. Only the
    // missing player logs the line.
    const struct {
        bool player, enabled, grounded, fighting, hurt;
        bool saves, cantLine;
    } cases[] = {
        {true, true, true, false, false, true, false},   {true, false, true, false, false, false, false},
        {true, true, false, false, false, false, false}, {true, true, true, true, false, false, false},
        {false, true, true, false, false, false, true},
        // standing in acid: a checkpoint there would reload into the acid
        {true, true, true, false, true, false, false},
    };
    MonoUnit* monster = Place("TestMonster", 9, {});
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.player << c.enabled << c.grounded << c.fighting << c.hurt);
        // Empties the slots, or the save of the first row would still be found in the next.
        for (int i = 0; i < SaveManager::kSlotCount; ++i) Settings::Setting_Saves[i]->SetValue("none");
        link.player = c.player;
        link.enabled = c.enabled;
        link.grounded = c.grounded;
        link.hurt = c.hurt;
        monster->State = c.fighting ? "Active" : "Default";
        engine::log::Capture log;
        EXPECT_EQ(editor->TryAutosave(), c.saves);
        EXPECT_EQ(SaveManager::HasSlot(0), c.saves);
        EXPECT_EQ(log.Contains(">> CANT DO AUTOSAVE"), c.cantLine);
    }
}

TEST_F(Autosave, TriesEveryCooldownAndShowsTheNotice) {
    editor->AutosaveCooldown = 30;
    link.grounded = false;  // the first turn is skipped, not retried early
    editor->StartAutoSaveKD();
    Advance(30.1f);
    link.grounded = true;
    // This makes 59.9 seconds since the start, just short of the second turn at 60, which the next
    // 0.2 passes.
    Advance(29.8f);
    EXPECT_FALSE(SaveManager::HasSlot(0));
    Advance(0.2f);
    ASSERT_TRUE(SaveManager::HasSlot(0));
    EXPECT_EQ(link.messages, std::vector<std::string>{"GAME SAVED"});
    ASSERT_EQ(link.sounds.size(), 1u);
    EXPECT_EQ(link.sounds[0].name, "PickupImmortal");
}

TEST_F(Autosave, StopsWithThePlayer) {
    editor->StartAutoSaveKD();
    Advance(10);
    editor->StopAutoSaveKD();
    Advance(40);
    EXPECT_FALSE(SaveManager::HasSlot(0));
}

}  // namespace
