// The bot in the monster arena: with nothing but monsters to find, it
// looks round the places and doorways it has not been to, wakes each
// monster and shoots it, the boss in its pen last.

#include "bot/bot.h"
#include "scenario/test_room_run.h"

#include "persistence/unit_editor.h"

#include <iostream>

namespace {

constexpr int kBoss = 21;

TEST(MonsterArenaBot, FindsAndKillsTheBoss) {
    testroom::TestRoomRun run("", -1, {}, "MonsterArena");
    Settings::Setting_Difficulty.SetValue(1);
    run.Frames(2);
    ASSERT_NE(UnitEditor::FindById(kBoss), nullptr);
    playtest::Bot bot(engine::Engine::Current(), {.timeLimit = 240});
    const playtest::BotReport& report = bot.Play();
    std::cout << report.ToString();
    EXPECT_EQ(UnitEditor::FindById(kBoss), nullptr) << report.ToString();
}

}  // namespace
