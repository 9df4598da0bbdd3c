// The bot plays the campaign on normal difficulty: every level from its
// start to its exit, the whole campaign in order with the player carried
// from level to level, and the second level with one death on purpose
// past its checkpoint, from which it plays on.

#include "bot/bot.h"
#include "scenario/test_room_run.h"

#include "core/game/direct_start.h"
#include "core/levels/level_manager.h"
#include "platform/scene/resources.h"

#include <cctype>
#include <iostream>

using playtest::Bot;
using playtest::BotReport;
using playtest::Outcome;

namespace {

constexpr int kNormal = 1;
constexpr float kLevelTimeLimit = 900;  // game seconds: far more than a level's 3 to 8 minutes

struct CampaignLevel {
    int index = 0;
    std::string name;
};

std::vector<CampaignLevel> Campaign() {
    engine::Resources::SetRoot(SHOOTER_ASSETS_DIR);
    std::vector<CampaignLevel> out;
    if (std::optional<std::vector<Level>> levels = LevelManager::ReadCampaign()) {
        for (std::size_t i = 0; i < levels->size(); ++i) {
            // The test level follows the campaign in the list, for the tests that play it.
            if ((*levels)[i].name != "Test Level") out.push_back({static_cast<int>(i), (*levels)[i].name});
        }
    }
    return out;
}

std::string TestName(const ::testing::TestParamInfo<CampaignLevel>& info) {
    std::string name = std::to_string(info.param.index) + "_";
    for (char c : info.param.name) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    }
    return name;
}

bool Finished(const BotReport& r) { return r.outcome == Outcome::Won || r.outcome == Outcome::GameEnded; }

// Where a run's level index counts from: the list's start, or the
// campaign's first level (the levels before it are for tests).
enum class From { List, Campaign };

// A new game in one level, on normal, the bot at the controls.
struct BotRun {
    BotRun(From from, int level, playtest::BotOptions options = {.timeLimit = kLevelTimeLimit}) {
        first = LevelManager::Instance()->FirstLevel;
        DirectStart::RequestNewGame(from == From::Campaign ? first + level : level, kNormal);
        bot = std::make_unique<Bot>(engine::Engine::Current(), options);
    }
    ~BotRun() { DirectStart::Clear(); }
    const BotReport& Play() {
        const BotReport& r = bot->Play();
        std::cout << r.ToString();  // for the level's designer, in the test log
        return r;
    }
    testroom::TestRoomRun run{"", -1, {}, "MainScene"};
    int first = 0;  // the campaign's first level
    std::unique_ptr<Bot> bot;
};

class CampaignBot : public ::testing::TestWithParam<CampaignLevel> {};

TEST_P(CampaignBot, FinishesTheLevelOnNormal) {
    BotRun game(From::List, GetParam().index);
    const BotReport& report = game.Play();
    EXPECT_TRUE(Finished(report)) << report.ToString();
    EXPECT_EQ(report.level, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignBot, ::testing::ValuesIn(Campaign()), TestName);

// From the campaign's first level on until a level's exit ends the game
// (levels after that one are for tests).
TEST(Campaign, TheBotPlaysItThroughInOrderCarryingThePlayer) {
    const std::vector<CampaignLevel> all = Campaign();
    BotRun game(From::Campaign, 0, {.timeLimit = kLevelTimeLimit * static_cast<float>(all.size()), .playOnAfterWin = true});
    const auto first = static_cast<std::size_t>(game.first);
    if (first + 1 >= all.size()) GTEST_SKIP() << "the campaign has one level or none";
    const BotReport& last = game.Play();
    const std::vector<BotReport>& won = game.bot->finished();
    EXPECT_EQ(last.outcome, Outcome::GameEnded) << last.ToString();
    ASSERT_FALSE(won.empty()) << last.ToString();
    ASSERT_LT(first + won.size(), all.size()) << last.ToString();
    for (std::size_t i = 0; i < won.size(); ++i) {
        EXPECT_EQ(won[i].level, all[first + i].name);
        const PlayerData& left = won[i].ended;
        const PlayerData& came = (i + 1 < won.size() ? won[i + 1] : last).started;
        EXPECT_EQ(came.health, left.health) << won[i].level;
        EXPECT_EQ(came.armor, left.armor) << won[i].level;
        EXPECT_EQ(came.shotgunStat, left.shotgunStat) << won[i].level;
        EXPECT_EQ(came.plasmaStat, left.plasmaStat) << won[i].level;
        EXPECT_FALSE(came.redKey || came.blueKey || came.yellowKey) << "keys stay behind: " << won[i].level;
    }
    EXPECT_EQ(last.level, all[first + won.size()].name);
}

TEST(Campaign, TheBotDiesOnceInTheSecondLevelAndPlaysOnFromTheCheckpoint) {
    const std::vector<CampaignLevel> all = Campaign();
    BotRun game(From::Campaign, 1, {.timeLimit = kLevelTimeLimit, .dieOncePastCheckpoint = true});
    if (static_cast<std::size_t>(game.first) + 1 >= all.size()) GTEST_SKIP() << "the campaign has no second level";
    const BotReport& report = game.Play();
    EXPECT_EQ(report.level, all[static_cast<std::size_t>(game.first) + 1].name);
    EXPECT_TRUE(Finished(report)) << report.ToString();
    EXPECT_EQ(report.deaths, 1) << report.ToString();
    EXPECT_EQ(report.lives, 2) << report.ToString();  // a new body, from the checkpoint
}

}  // namespace
