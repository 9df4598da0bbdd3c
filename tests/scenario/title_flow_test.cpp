// The game as a newcomer starts it: the studio's card, the title, and New
// Game into the first level, in control; a test room played at once.

#include "test_room_run.h"

#include "core/game/direct_start.h"
#include "core/levels/level_manager.h"
#include "persistence/save_manager.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

#include <fmt/format.h>

using testroom::TestRoomRun;

namespace {

// At 60 frames a second: the intro starts on frame 2, fades in 2 s, holds
// 3 s, fades out 2 s; the title comes about frame 425.
constexpr int kTitleFrame = 440;
// The title's buttons on the 1280 x 720 headless screen.
constexpr const char* kTapNewGame = "touch_down 0 640 400\n";
constexpr const char* kTapContinue = "touch_down 0 640 520\n";
// The loading screen's continue button.
constexpr const char* kTapLoadingContinue = "touch_down 0 640 572\n";

struct Title : ::testing::Test {
    // A fresh data folder each time; `script` taps on the title.
    void Start(const std::string& script = "") {
        run = std::make_unique<TestRoomRun>(script, -1, std::filesystem::path{}, "MainScene");
    }
    GameState* Current() { return GameStatesManager::CurrentState(); }
    engine::GameObject* Child(const char* name) {
        engine::Transform* t = run->game().MainCanvas->transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    }
    MainMenu_GameState& menu() { return *run->game().MainMenu_GameState; }
    std::unique_ptr<TestRoomRun> run;
};

TEST_F(Title, IntroCardFadesInHoldsAndFadesOutIntoTheTitle) {
    Start();
    const struct {
        int frame;
        float alphaMin, alphaMax;
        bool title;
    } phases[] = {
        {3, 0, 0.02f, false},        // just shown, still black
        {62, 0.4f, 0.6f, false},     // half way in, eased
        {200, 1, 1, false},          // held
        {360, 0.4f, 0.6f, false},    // half way out
        {kTitleFrame, 0, 0, true},   // gone, the title up
    };
    int at = 0;
    for (const auto& p : phases) {
        SCOPED_TRACE(p.frame);
        run->Frames(p.frame - at);
        at = p.frame;
        engine::GameObject* card = Child("IntroCompanyName");
        ASSERT_TRUE(card);
        if (p.title) {
            EXPECT_FALSE(card->activeSelf());
            EXPECT_EQ(Current(), &menu());
            continue;
        }
        EXPECT_TRUE(card->activeSelf());
        EXPECT_EQ(Current(), run->game().Intro_GameState.get());
        const float alpha = card->GetComponent<engine::CanvasGroup>()->alpha();
        EXPECT_GE(alpha, p.alphaMin);
        EXPECT_LE(alpha, p.alphaMax);
    }
    // The title over its background and backdrop, the menu camera on, no loading caption.
    ASSERT_TRUE(Child("MainMenu_Panel") && Child("MenuBackground_Panel"));
    EXPECT_TRUE(Child("MainMenu_Panel")->activeSelf());
    EXPECT_TRUE(run->game().MainMenuScene->activeSelf());
    EXPECT_TRUE(run->game().UiCamera->gameObject().activeSelf());
    EXPECT_FALSE(run->game().LoadingText->activeSelf());
    EXPECT_GT(run->ActiveSounds("MainMenuMusic"), 0);
    EXPECT_TRUE(run->Problems().empty()) << run->Problems().front();
}

TEST_F(Title, NewGameWaitsBehindTheLoadingScreenThenContinuesIntoPlayOnNormal) {
    Start(fmt::format("{} {}{} touch_up 0\n{} {}{} touch_up 0\n", kTitleFrame + 10, kTapNewGame, kTitleFrame + 11,
                      kTitleFrame + 40, kTapLoadingContinue, kTitleFrame + 41));
    run->Frames(kTitleFrame);
    ASSERT_EQ(Current(), &menu());
    ASSERT_TRUE(menu().ContinueButton());
    EXPECT_FALSE(menu().ContinueButton()->interactable());  // nothing saved yet
    EXPECT_FALSE(run->game().mainPlayer);

    // The level is in, the player made and frozen behind the level's loading screen.
    run->Frames(30);
    ASSERT_TRUE(run->game().mainPlayer);
    Player& p = run->player();
    NewGame_GameState& newGame = *run->game().NewGame_GameState;
    EXPECT_EQ(Current(), &newGame);
    ASSERT_TRUE(newGame.Loading().ReadyToContinue());
    EXPECT_EQ(newGame.Loading().placeHolderGO->name(), "LoadPlaceholder_TestLevel");
    EXPECT_TRUE(p.Placeholder);
    EXPECT_FALSE(p.Enable());
    EXPECT_FALSE(run->controller().enabled());

    run->Frames(12);
    EXPECT_EQ(Current(), run->game().Game_GameState.get());
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel.name, "Test Level");
    EXPECT_TRUE(p.Enable());
    EXPECT_FALSE(p.Placeholder);
    EXPECT_TRUE(run->controller().enabled());
    EXPECT_EQ(p.difficulty, 1);
    EXPECT_EQ(Settings::Setting_Difficulty.Value(), 1);
    EXPECT_NEAR(run->body().position().z, -8, 0.05f);
    // The title, its music, its backdrop and the loading caption are gone.
    EXPECT_FALSE(Child("MainMenu_Panel")->activeSelf());
    EXPECT_FALSE(run->game().MainMenuScene->activeSelf());
    EXPECT_FALSE(run->game().UiCamera->gameObject().activeSelf());
    EXPECT_FALSE(run->game().LoadingText->activeSelf());
    EXPECT_EQ(run->ActiveSounds("MainMenuMusic"), 0);
    EXPECT_TRUE(run->log.Contains(">>> START NEW GAME >>>"));
    EXPECT_TRUE(run->Problems().empty()) << run->Problems().front();
}

TEST_F(Title, ContinueLoadsTheLastSaveWhereItWasMade) {
    // A game saved away from the start, then back at the title.
    Start(fmt::format("{} {}{} touch_up 0\n", kTitleFrame + 60, kTapContinue, kTitleFrame + 61));
    Settings::Setting_Difficulty.SetValue(2);
    run->Frames(kTitleFrame);
    menu().NewGameButton()->Press();
    run->Frames(20);
    ASSERT_TRUE(run->game().mainPlayer);
    run->body().SetPosition({5, 0.95f, -3});
    SaveManager::StoreDocument(2, SaveManager::Instance()->SaveToJson("by hand"));
    GameStatesManager::EnableState(&menu());
    run->Frames(10);
    ASSERT_EQ(Current(), &menu());
    ASSERT_TRUE(menu().ContinueButton());
    EXPECT_TRUE(menu().ContinueButton()->interactable());

    run->Frames(60);
    ASSERT_TRUE(run->game().mainPlayer);
    EXPECT_EQ(Current(), run->game().Game_GameState.get());
    EXPECT_TRUE(run->player().Enable());
    EXPECT_EQ(run->player().difficulty, 2);
    EXPECT_NEAR(run->body().position().x, 5, 0.05f);
    EXPECT_TRUE(run->Problems().empty()) << run->Problems().front();
}

TEST_F(Title, ALevelThatCannotStartLeadsBackToTheTitle) {
    for (bool fromTitle : {false, true}) {
        SCOPED_TRACE(fromTitle ? "New Game on the title" : "the command line");
        Start();
        if (!fromTitle) DirectStart::RequestNewGame(99, 1);
        run->Frames(fromTitle ? kTitleFrame : 3);
        if (fromTitle) {
            LevelManager::Instance()->FirstLevel = 99;
            menu().NewGameButton()->Press();
        }
        run->Frames(3);
        EXPECT_EQ(Current(), &menu());
        EXPECT_TRUE(Child("MainMenu_Panel")->activeSelf());
        EXPECT_FALSE(run->game().LoadingText->activeSelf());
        EXPECT_FALSE(run->game().mainPlayer);
        EXPECT_TRUE(run->log.Contains("New game: no level 99 in the campaign ("));
        run.reset();
    }
}

TEST(TestScene, StartsInPlayWithoutIntroOrTitle) {
    TestRoomRun run;
    run.Frames(5);
    EXPECT_EQ(GameStatesManager::CurrentState(), run.game().Game_GameState.get());
    EXPECT_TRUE(run.player().Enable());
    for (auto* g : run.world().FindObjectsOfType<engine::CanvasGroup>(true))
        EXPECT_NE(g->gameObject().name(), "IntroCompanyName");
}

}  // namespace
