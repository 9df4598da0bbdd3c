// The game as a newcomer starts it: the studio's card, the language question,
// the title, and New Game into the first level, in control; a saved game
// loaded from the title; a test room played at once.

#include "test_room_run.h"

#include "core/game/direct_start.h"
#include "core/game/states/load_game_game_state.h"
#include "core/game/states/new_game_game_state.h"
#include "core/levels/level_manager.h"
#include "menus/main_menu_container.h"
#include "menus/main_menu_panel.h"
#include "menus/main_menu_state.h"
#include "menus/new_game_panel.h"
#include "menus/pop_up_dialog.h"
#include "menus/slot_panels.h"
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

// Every test calls Start before anything else, since the helpers go through `run`, which is null
// until then. They look panels up by name under the main canvas, so a test can tell a panel that
// does not exist (null) from one that exists but is switched off.
struct Title : ::testing::Test {
    // A fresh data folder each time; `script` taps on the title.
    void Start(const std::string& script = "") {
        // The new run is built before the assignment destroys the old one, so a test that starts
        // twice resets `run` in between.
        run = std::make_unique<TestRoomRun>(script, -1, std::filesystem::path{}, "MainScene");
    }
    GameState* Current() { return GameStatesManager::CurrentState(); }
    engine::GameObject* Child(const char* name) {
        engine::Transform* t = run->game().MainCanvas->transform().Find(name);
        // An inactive child is still found; null means that the canvas has no child at this path.
        return t ? &t->gameObject() : nullptr;
    }
    MainMenu_GameState& menu() { return *run->game().MainMenu_GameState; }
    MainMenuPanel* mainPanel() {
        // Goes through the menu's own state machine, not the canvas, so it gives the panel that
        // the main menu state holds.
        return MainMenuContainer::mainMenuStateManager().Get<MainMenu_MainMenuState>()->mainMenuPanelComponent;
    }
    template <class T>
    T* Panel(const char* name) {
        // A missing child gives null instead of a crash, so callers assert on the result before
        // they press anything.
        engine::GameObject* go = Child(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    std::unique_ptr<TestRoomRun> run;
};

TEST_F(Title, IntroCardFadesInHoldsAndFadesOutIntoTheTitle) {
    Start();
    // The frames follow from the times above: fading in takes 120 frames from frame 2, so frame 62
    // is half way; the hold runs to about 302 and the fade out to about 422, so 360 is just short
    // of half way out.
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
        // Frames takes a count while the table holds absolute frame numbers, so the rows must stay
        // in ascending order: from 3 to 62 it runs 59 frames.
        run->Frames(p.frame - at);
        at = p.frame;
        engine::GameObject* card = Child("IntroCompanyName");
        ASSERT_TRUE(card);
        if (p.title) {
            // The card is only switched off, not destroyed, which is why the lookup above must
            // succeed on this row too.
            EXPECT_FALSE(card->activeSelf());
            EXPECT_EQ(Current(), &menu());
            continue;
        }
        EXPECT_TRUE(card->activeSelf());
        EXPECT_FALSE(run->game().LoadingText->activeSelf());  // no caption showing through the card
        EXPECT_EQ(Current(), run->game().Intro_GameState.get());
        const float alpha = card->GetComponent<engine::CanvasGroup>()->alpha();
        EXPECT_GE(alpha, p.alphaMin);
        EXPECT_LE(alpha, p.alphaMax);
    }
    // A first start asks for the language over the menu background and the
    // backdrop, the menu camera on, no loading caption.
    ASSERT_TRUE(Child("LanguageSelector_Panel"));
    EXPECT_TRUE(Child("LanguageSelector_Panel")->activeSelf());
    // Null here, not merely inactive: the main menu panel is not made while the language question
    // is open.
    EXPECT_FALSE(Child("MainMenu_Panel"));
    ASSERT_TRUE(MainMenuContainer::MenuBackground_Panel().SpawnedObject);
    EXPECT_TRUE(MainMenuContainer::MenuBackground_Panel().SpawnedObject->activeSelf());
    EXPECT_TRUE(run->game().MainMenuScene->activeSelf());
    EXPECT_TRUE(run->game().UiCamera->gameObject().activeSelf());
    EXPECT_FALSE(run->game().LoadingText->activeSelf());
    EXPECT_GT(run->ActiveSounds("MainMenuMusic"), 0);
    EXPECT_TRUE(run->Problems().empty()) << run->Problems().front();
}

TEST_F(Title, NewGameStartsTheFirstLevelOnNormalWithThePlayerInControl) {
    Start();
    // Marks the language as chosen, so the title opens on the main menu. Left unset, the title
    // would show the language question and there would be no New Game button to press.
    Settings::Setting_FirstLangSelect.SetValue(true);
    run->Frames(kTitleFrame);
    ASSERT_EQ(Current(), &menu());
    ASSERT_TRUE(mainPanel());
    EXPECT_FALSE(run->game().mainPlayer);

    mainPanel()->NewGameButton->Press();
    // Half a second at 60 frames a second for the menus to change over before the next panel is
    // looked up.
    run->Frames(30);
    NewGamePanel* newGame = Panel<NewGamePanel>("NewGameMenu_Panel");
    ASSERT_TRUE(newGame && newGame->isActiveAndEnabled());
    newGame->MediumButton->Press();
    // The level is in, the player made and frozen behind the level's loading screen.
    run->Frames(30);
    ASSERT_TRUE(run->game().mainPlayer);
    Player& p = run->player();
    NewGame_GameState& loading = *run->game().NewGame_GameState;
    EXPECT_EQ(Current(), &loading);
    // The loading state waits for a press on Continue even when the level is in. Readiness is
    // asserted first because the next steps use the placeholder and its button.
    ASSERT_TRUE(loading.Loading().ReadyToContinue());
    EXPECT_EQ(loading.Loading().placeHolderGO->name(), "LoadPlaceholder_Outpost");  // the campaign's first
    EXPECT_TRUE(p.Placeholder);
    EXPECT_FALSE(p.Enable());
    loading.Loading().placeHolder->Continue_Btn->Press();
    run->Frames(5);
    EXPECT_EQ(Current(), run->game().Game_GameState.get());
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel.name, "The Outpost");
    EXPECT_TRUE(p.Enable());
    EXPECT_FALSE(p.Placeholder);
    EXPECT_TRUE(run->controller().enabled());
    // The medium button stands for difficulty 1, and the choice must reach both the player and the
    // stored setting.
    EXPECT_EQ(p.difficulty, 1);
    EXPECT_EQ(Settings::Setting_Difficulty.Value(), 1);
    EXPECT_NEAR(run->body().position().z, -27, 0.05f);
    // The menus, their background, the music, the backdrop and the loading caption are gone.
    EXPECT_FALSE(Child("MainMenu_Panel")->activeSelf());
    // The menu panels are kept and switched off, so the pointer taken before the level loaded can
    // still be read here.
    EXPECT_FALSE(newGame->gameObject().activeSelf());
    EXPECT_FALSE(MainMenuContainer::MenuBackground_Panel().SpawnedObject->activeSelf());
    EXPECT_FALSE(run->game().MainMenuScene->activeSelf());
    EXPECT_FALSE(run->game().UiCamera->gameObject().activeSelf());
    EXPECT_FALSE(run->game().LoadingText->activeSelf());
    EXPECT_EQ(run->ActiveSounds("MainMenuMusic"), 0);
    EXPECT_TRUE(run->log.Contains(">>> START NEW GAME >>>"));
    EXPECT_TRUE(run->Problems().empty()) << run->Problems().front();
}

TEST_F(Title, LoadGameAsksThenLoadsTheSlotWhereItWasSaved) {
    Start();
    // Starts the first level directly, so 60 frames are enough where the intro alone takes about
    // 420. Difficulty 2 differs from the 1 of a normal game, so the check at the end shows that it
    // came back with the save.
    DirectStart::RequestNewGame(0, 2);
    Settings::Setting_FirstLangSelect.SetValue(true);
    run->Frames(60);
    ASSERT_TRUE(run->game().mainPlayer);
    // A place of the test's own choosing: x = 5 is looked for again after loading.
    run->body().SetPosition({5, 0.95f, -3});
    // Saved while the level still runs, because going to the title removes the player. The text
    // "by hand" is what the slot's label is searched for below.
    SaveManager::StoreDocument(2, SaveManager::Instance()->SaveToJson("by hand"));
    GameStatesManager::EnableState(&menu());
    run->Frames(10);
    ASSERT_EQ(Current(), &menu());
    EXPECT_FALSE(run->game().mainPlayer);  // the title put the level away

    mainPanel()->LoadGameButton->Press();
    run->Frames(30);
    LoadGamePanel* load = Panel<LoadGamePanel>("LoadGame_Panel");
    ASSERT_TRUE(load && load->isActiveAndEnabled());
    // Slot 0 was never written in this fresh data folder, so it shows the empty mark.
    EXPECT_EQ(load->Texts[0]->text(), "- - -");
    EXPECT_NE(load->Texts[2]->text().find("by hand"), std::string::npos);
    // Pressing a slot only brings up the question; the loading starts with the dialog's second
    // button.
    load->Slots[2]->Press();
    run->Frames(30);
    engine::GameObject* dialog = Child("PopUpDialog");
    ASSERT_TRUE(dialog && dialog->activeInHierarchy());
    dialog->GetComponent<PopUpDialog_Panel>()->Button2->Press();  // YES
    // Two frames are enough for the menus to close and the slot to be recorded; the level gets its
    // 40 frames afterwards.
    run->Frames(2);
    EXPECT_EQ(Settings::Setting_LoadedSlot.Value(), 2);
    EXPECT_FALSE(Child("PopUpDialog"));
    EXPECT_FALSE(load->gameObject().activeSelf());
    EXPECT_FALSE(MainMenuContainer::IsMenuOpen());
    run->Frames(40);
    LoadGame_GameState& loading = *run->game().LoadGame_GameState;
    ASSERT_TRUE(loading.Loading().ReadyToContinue());
    loading.Loading().placeHolder->Continue_Btn->Press();
    run->Frames(5);
    ASSERT_TRUE(run->game().mainPlayer);
    EXPECT_EQ(Current(), run->game().Game_GameState.get());
    EXPECT_TRUE(run->player().Enable());
    EXPECT_EQ(run->player().difficulty, 2);
    EXPECT_NEAR(run->body().position().x, 5, 0.05f);
    EXPECT_TRUE(run->Problems().empty()) << run->Problems().front();
}

TEST_F(Title, ALevelThatCannotStartLeadsBackToTheTitle) {
    // Both ways into a new game meet the same missing level, index 99, and must end in the same
    // state with the same log line.
    for (bool fromTitle : {false, true}) {
        SCOPED_TRACE(fromTitle ? "New Game on the title" : "the command line");
        Start();
        if (!fromTitle) DirectStart::RequestNewGame(99, 1);
        Settings::Setting_FirstLangSelect.SetValue(true);
        run->Frames(fromTitle ? kTitleFrame : 3);
        if (fromTitle) {
            mainPanel()->NewGameButton->Press();
            run->Frames(30);
            // Changed after the panel is open and before the press, so the menus come up as usual
            // and only the start itself fails.
            LevelManager::Instance()->FirstLevel = 99;
            Panel<NewGamePanel>("NewGameMenu_Panel")->MediumButton->Press();
            run->Frames(30);
        }
        run->Frames(3);
        EXPECT_EQ(Current(), &menu());
        EXPECT_TRUE(Child("MainMenu_Panel")->activeSelf());
        EXPECT_FALSE(run->game().LoadingText->activeSelf());
        EXPECT_FALSE(run->game().mainPlayer);
        EXPECT_TRUE(run->log.Contains("New game: no level 99 in the campaign ("));
        // Ends this game before the next pass builds another; Start alone would let the two
        // overlap.
        run.reset();
    }
}

// Without arguments the run uses the TestRoom scene, so five frames reach play. The intro card
// carries a CanvasGroup, so going through all the groups found looks for it without relying on its
// place in the canvas.
TEST(TestScene, StartsInPlayWithoutIntroOrTitle) {
    TestRoomRun run;
    run.Frames(5);
    EXPECT_EQ(GameStatesManager::CurrentState(), run.game().Game_GameState.get());
    EXPECT_TRUE(run.player().Enable());
    for (auto* g : run.world().FindObjectsOfType<engine::CanvasGroup>(true))
        EXPECT_NE(g->gameObject().name(), "IntroCompanyName");
}

}  // namespace
