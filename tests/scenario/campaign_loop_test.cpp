// The whole loop as a player goes through it, driven by an input script
// from a plain start over a campaign of the test level twice: the studio
// card, the title, New Game on normal, the loading screen's continue, play, the exit,
// the win statistics, the next level carrying the player on, its exit
// (the campaign's last), the end screen and its skip back to the title.
// The second load shows the first interstitial, which the script closes.
// Between legs of play the body is put before the exit, as a teleport
// would; the walking and every press are the script's, taps but for the
// second level's continue (Enter) and its win screen (a controller's A).
// The same run, cut
// short, draws the loading and win screens; the interstitial and the end
// screen are drawn too.

#include "test_room_run.h"

#include "../visual/picture.h"
#include "ads/ads_manager.h"
#include "core/game/direct_start.h"
#include "core/game/panels/screen_panels.h"
#include "core/levels/level_manager.h"
#include "platform/ads/ad_placeholder.h"
#include "platform/ads/local_ad_provider.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

using testroom::TestRoomRun;
using visualtest::Picture;
using visualtest::Region;

namespace {

// Frames at 60 a second; each tap comes a little after its button does.
constexpr int kNewGame = 450;       // the title is up from about 425
constexpr int kNormal = 475;        // the new game menu is up a quarter of a second after New Game
constexpr int kContinue1 = 510;     // level 1 is in a few frames after Normal
constexpr int kExitLeg1 = 520;      // before the exit of level 1
constexpr int kTapWin1 = 810;       // the win screen offers its way on 4 s after the exit
constexpr int kCloseAd = 1080;      // level 2 is in, its continue offered 1 s later with an interstitial of 3 s
constexpr int kContinue2 = 1090;
constexpr int kExitLeg2 = 1100;
constexpr int kTapWin2 = 1390;
constexpr int kSkip = 2320;         // the end screen offers its skip after 15 s
constexpr int kDone = 2340;

// On the 1280 x 720 headless screen.
std::string Tap(int frame, int x, int y) {
    return fmt::format("{} touch_down 0 {} {}\n{} touch_up 0\n", frame, x, y, frame + 1);
}
std::string Walk(int from, int to) { return fmt::format("{} key_down W\n{} key_up W\n", from, to); }

std::string Script() {
    return Tap(kNewGame, 640, 290) + Tap(kNormal, 640, 440) + Tap(kContinue1, 640, 572) + Walk(kExitLeg1 + 2, kExitLeg1 + 50) +
           Tap(kTapWin1, 640, 360) + Tap(kCloseAd, 640, 530) + fmt::format("{} key_tap Return\n", kContinue2) +
           Walk(kExitLeg2 + 2, kExitLeg2 + 50) + fmt::format("1 controller_add\n{} button_tap A\n", kTapWin2) +
           Tap(kSkip, 640, 592);
}

class CampaignLoop {
public:
    explicit CampaignLoop(int frames = -1, std::filesystem::path shot = {})
        : run(Script(), frames, std::move(shot), "MainScene") {
        // A language was chosen on an earlier start: the title opens on the main menu.
        Settings::Setting_FirstLangSelect.SetValue(true);
    }

    // Plays to `frame`, putting the body before each exit on its leg.
    void PlayTo(int frame) {
        for (; at < frame; ++at) {
            if (at == 10) SecondLevel();
            if (at == kExitLeg1 || at == kExitLeg2) BeforeTheExit();
            if (!run.Frames(1)) return;
        }
    }
    GameState* Current() { return GameStatesManager::CurrentState(); }
    Game& game() { return run.game(); }

    TestRoomRun run;

private:
    void SecondLevel() {
        LevelManager& levels = *LevelManager::Instance();
        // The test level twice, whatever levels the game has.
        Level second = levels.AllLevels[testroom::TestRoomRun::TestLevel()];
        second.name = "Test Level 2";
        levels.AllLevels = {levels.AllLevels[testroom::TestRoomRun::TestLevel()]};
        levels.AllLevels.push_back(second);
        levels.FirstLevel = 0;
    }
    void BeforeTheExit() {
        if (!game().mainPlayer) return;
        run.body().SetPosition({19.5f, 0.95f, 0});
        run.body().SetRotation(engine::Quat::Euler(0, 90, 0));
    }
    int at = 0;
};

TEST(CampaignLoopRun, IntroTitleNewGamePlayWinNextLevelEndAndTheTitleAgain) {
    CampaignLoop loop;
    Game& game = loop.game();
    loop.PlayTo(kNewGame - 5);
    EXPECT_EQ(loop.Current(), game.MainMenu_GameState.get());

    loop.PlayTo(kContinue1 - 5);
    EXPECT_EQ(loop.Current(), game.NewGame_GameState.get());
    ASSERT_TRUE(game.NewGame_GameState->Loading().ReadyToContinue());

    loop.PlayTo(kExitLeg1);
    EXPECT_EQ(loop.Current(), game.Game_GameState.get());
    ASSERT_TRUE(game.mainPlayer);
    EXPECT_TRUE(loop.run.player().Enable());
    loop.run.player().SetArmor(0);
    loop.run.player().SetHealth(77);

    loop.PlayTo(kExitLeg1 + 60);
    ASSERT_EQ(loop.Current(), game.Win_GameState.get()) << "walked onto the exit";
    const WinPanel* win = loop.game().Win_GameState->Panel();
    ASSERT_TRUE(win);
    EXPECT_EQ(win->LevelName->text(), "Test Level");
    EXPECT_EQ(win->SecretsCount->text(), "0/1");
    EXPECT_FALSE(win->ClickToSkip->activeSelf());

    loop.PlayTo(kTapWin1 - 5);
    EXPECT_TRUE(win->ClickToSkip->activeSelf());
    loop.PlayTo(kCloseAd - 5);
    EXPECT_EQ(loop.Current(), game.NextLevel_GameState.get());
    ASSERT_TRUE(game.NextLevel_GameState->Loading().ReadyToContinue());
    // The second load is the first with an interstitial; its close is up.
    auto& ads = dynamic_cast<engine::LocalAdProvider&>(engine::AdProvider::Current());
    EXPECT_EQ(ads.interstitialsShown(), 1);
    ASSERT_TRUE(ads.showing());
    EXPECT_TRUE(ads.showing()->closeButton());
    loop.PlayTo(kContinue2 - 5);
    EXPECT_FALSE(ads.showing());

    loop.PlayTo(kExitLeg2);
    EXPECT_EQ(loop.Current(), game.Game_GameState.get());
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel.name, "Test Level 2");
    EXPECT_EQ(loop.run.player().health(), 77) << "carried on from the first level";

    loop.PlayTo(kExitLeg2 + 60);
    ASSERT_EQ(loop.Current(), game.Win_GameState.get());
    loop.PlayTo(kTapWin2 + 5);
    EXPECT_EQ(loop.Current(), game.End_GameState.get()) << "the last level's exit ends the game";
    EXPECT_FALSE(game.mainPlayer);
    EXPECT_EQ(Settings::Setting_GameComplete.Value(), 1);

    loop.PlayTo(kDone);
    EXPECT_EQ(loop.Current(), game.MainMenu_GameState.get());
    EXPECT_TRUE(game.MainMenuScene->activeSelf());
    EXPECT_FALSE(game.CongratulationScene->activeSelf());
    EXPECT_GT(loop.run.ActiveSounds("MainMenuMusic"), 0);
    EXPECT_EQ(loop.run.ActiveSounds("Outro"), 0);
    EXPECT_TRUE(loop.run.Problems().empty()) << loop.run.Problems().front();
}

// Each screen drawn as the loop shows it: a dark screen with its words and,
// once offered, its ember button. The first two are the loop's own frames;
// the later ones are reached from a new game by a shorter way (drawing is
// slow headless). One run each, in parallel under ctest.
struct Shot {
    const char* name;
    int frame;
    void (*shortcut)();  // from play at frame kShortcut; null: the loop
    Region words;        // some bright type
    Region button;       // the ember button, or none
};

void PrintTo(const Shot& s, std::ostream* os) { *os << s.name; }

constexpr int kShortcut = 15;

void ShowAnInterstitial() {
    AdsManager& ads = *AdsManager::Instance();
    ads.ShowCount = ads.StartShow;
    ads.RequestInterstitial();
    ads.ShowAd();
}
void EndTheGame() { GameStatesManager::EnableState(GameStateId::End); }
void Die() {
    Player& p = *Game::Instance()->mainPlayer;
    p.SetArmor(0);
    p.SetHealth(0);
}

class CampaignLoopPictures : public ::testing::TestWithParam<Shot> {};

TEST_P(CampaignLoopPictures, TheScreenLooksFinished) {
    const Shot& s = GetParam();
    const auto dir = std::filesystem::path(SHOOTER_BINARY_DIR) / "visual";
    std::filesystem::create_directories(dir);
    const auto file = dir / fmt::format("screen-{}.png", s.name);
    std::filesystem::remove(file);
    if (s.shortcut) {
        TestRoomRun run("", s.frame + 1, file, "MainScene");
        DirectStart::RequestNewGame(testroom::TestRoomRun::TestLevel(), 1);
        run.Frames(kShortcut);
        ASSERT_EQ(GameStatesManager::CurrentState(), run.game().Game_GameState.get());
        s.shortcut();
        run.Frames(s.frame + 1 - kShortcut);
    } else {
        CampaignLoop loop(s.frame + 1, file);
        loop.PlayTo(s.frame + 1);
    }
    Picture p = Picture::Load(file);
    ASSERT_FALSE(p.empty());
    EXPECT_LT(p.At(20, 360).Luma(), 40) << "the dark screen at the left edge";
    int bright = 0;
    for (int y = s.words.y0; y < s.words.y1; ++y) {
        for (int x = s.words.x0; x < s.words.x1; ++x) bright += p.At(x, y).Luma() > 120;
    }
    EXPECT_GT(bright, 200) << "words drawn in " << s.words;
    if (s.button.Area() > 0) {
        const auto c = p.At((s.button.x0 + s.button.x1) / 2, s.button.y0 + 6);
        EXPECT_GT(c.r, 150) << c;
        EXPECT_LT(c.b, 80) << c;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CampaignLoopPictures,
    ::testing::Values(Shot{"loading", kContinue1 - 5, nullptr, {400, 250, 880, 330}, {420, 524, 860, 620}},
                      Shot{"win", kTapWin1 - 5, nullptr, {200, 60, 1080, 180}, {}},
                      Shot{"death", kShortcut + 60, Die, {400, 440, 880, 485}, {}},
                      Shot{"interstitial", kShortcut + 200, ShowAnInterstitial, {200, 230, 1080, 330}, {460, 482, 820, 578}},
                      Shot{"end", kShortcut + 15 * 60 + 10, EndTheGame, {150, 180, 1130, 280}, {420, 544, 860, 640}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
