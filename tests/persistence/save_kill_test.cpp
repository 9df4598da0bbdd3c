// A save is one write of the store: a process killed at any moment of its
// saves leaves every slot with a whole document, the one it held before or
// one written since. The child saves a level's document into every slot in
// a tight loop, through the game's own save path, and is killed with
// SIGKILL at random moments.

#include "persistence/save_manager.h"
#include "persistence/settings.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

namespace {

// Round n's document: a level of 60 units, labelled with its round.
std::string Document(int round) {
    UnitSave s;
    s.slotName = "round " + std::to_string(round);
    s.playerData.gameplayTime = static_cast<float>(round);
    for (int i = 0; i < 60; ++i) {
        Unit u;
        u.name = i % 2 ? "Crate" : "Trigger";
        u.Id = i + 1;
        u.health = round % 100;
        u.position = {static_cast<float>(i), 0.5f, static_cast<float>(round % 7)};
        u.OnDestroy = {i + 2, i + 3};
        s.allUnitsToSave.push_back(u);
    }
    return WriteUnitSave(s);
}

[[noreturn]] void SaveForever(const std::filesystem::path& dir, int firstRound) {
    engine::Prefs::Open(dir);
    Settings::ResetForTests();
    Settings::Init();
    for (int round = firstRound;; ++round) {
        const std::string doc = Document(round);
        for (int slot = 0; slot < SaveManager::kSlotCount; ++slot) SaveManager::StoreDocument(slot, doc);
    }
}

// The round of a stored text that is exactly one of the documents; -1 for
// a slot never written, -2 for anything else.
int RoundOf(const std::string& text) {
    if (text == "none" || text.empty()) return -1;
    std::optional<UnitSave> s = ReadUnitSave(text, "slot");
    if (!s || !s->slotName.starts_with("round ")) return -2;
    const int round = std::stoi(s->slotName.substr(6));
    return Document(round) == text ? round : -2;
}

TEST(SaveKill, EverySlotHoldsAWholeDocumentAfterEachKill) {
    engine::log::SetConsoleEnabled(false);
    const auto dir = std::filesystem::path(SHOOTER_BINARY_DIR) / "test-data" / "save-kill";
    std::filesystem::remove_all(dir);
    std::mt19937 random(18);
    std::uniform_int_distribution<int> delayUs(0, 25000);
    std::vector<int> before(SaveManager::kSlotCount + 1, -1);  // the ten slots, then the last save
    int nextRound = 1;
    for (int round = 0; round < 200; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(dir, nextRound);
        usleep(static_cast<useconds_t>(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        engine::Prefs store(dir);
        std::vector<int> after;
        for (int slot = 1; slot <= SaveManager::kSlotCount; ++slot) {
            after.push_back(RoundOf(store.GetString("Setting_SaveSlot_" + std::to_string(slot))));
        }
        after.push_back(RoundOf(store.GetString("Setting_LastSave")));
        for (size_t i = 0; i < after.size(); ++i) {
            ASSERT_NE(after[i], -2) << "kill " << round << ", slot " << i + 1 << ": not a whole document";
            ASSERT_GE(after[i], before[i]) << "kill " << round << ", slot " << i + 1 << ": went back";
        }
        before = after;
        nextRound = std::max(nextRound, *std::max_element(after.begin(), after.end()) + 1);
    }
    EXPECT_GT(nextRound, 1) << "no save ever completed: the kills came too early to test anything";
}

}  // namespace
