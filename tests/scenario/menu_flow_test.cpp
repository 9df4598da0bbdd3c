// The menus over a game in play: where every button leads (one table), the
// confirmation dialogs of the save and load menus, the language question of
// a first start, and every option changed through its panel read back from
// the store after a restart.

#include "test_room_run.h"

#include "ads/ads_manager.h"
#include "core/game/direct_start.h"
#include "core/levels/level_manager.h"
#include "menus/language_menu_state.h"
#include "menus/language_panel.h"
#include "menus/load_game_menu_state.h"
#include "menus/main_menu_container.h"
#include "menus/main_menu_panel.h"
#include "menus/main_menu_state.h"
#include "menus/new_game_panel.h"
#include "menus/new_game_menu_state.h"
#include "menus/graphics_panel.h"
#include "menus/options_menu_state.h"
#include "menus/options_panel.h"
#include "menus/save_game_menu_state.h"
#include "menus/slot_panels.h"
#include "menus/switch_menu_selector.h"
#include "persistence/save_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"

#include <fmt/format.h>

using testroom::TestRoomRun;

namespace {

// Drives the menus without a mouse in most tests: a state is enabled on the shared state manager,
// frames are run until its panel is up, a button is pressed through its own object, and the menu
// state, the game state or the settings are compared with what should follow. MenusInPlay brings a
// new game to the point where the player exists, and PanelOf reaches the widgets. The state
// managers and the settings are global, so a test needs a run alive before it asks for a panel,
// and the restart tests end one run before they read what it stored.
StateManager& Menus() { return MainMenuContainer::mainMenuStateManager(); }

// Goes by the state's type, not by which state is current, so a panel can be reached while another
// menu shows. Neither lookup is checked here: callers dereference the result, so the state must be
// registered and carry a P.
template <class S, class P>
P* PanelOf() {
    return Menus().Get<S>()->template PanelComponent<P>();
}

// A new game in play, its menus closed; the language chosen long ago unless `firstStart`.
struct MenusInPlay {
    // The run is built first, then the setting and the request are written before any frame runs,
    // so the game's start finds both. The wait ends at the first frame in play, at most 120 frames
    // on. EXPECT is used because ASSERT returns from its function and cannot stand in a
    // constructor.
    explicit MenusInPlay(bool firstStart = false, const std::string& script = "") : run(script, -1, {}, "MainScene") {
        Settings::Setting_FirstLangSelect.SetValue(!firstStart);
        DirectStart::RequestNewGame(0, 1);
        for (int i = 0; i < 120 && !InPlay(); ++i) run.Frames(1);
        EXPECT_TRUE(InPlay());
    }
    // The state is looked up on each call and may still be null early in the start. The player is
    // asked for as well, since the tests use run.player() right after construction.
    bool InPlay() {
        GameState* playing = GameStatesManager::State(GameStateId::Game);
        return playing && GameStatesManager::CurrentState() == playing && run.game().mainPlayer;
    }
    // Enables the state directly instead of clicking through to it, so a test can begin at any
    // menu. The frames afterwards matter: a button pressed before the panel has faded in would not
    // be tested as a player meets it.
    template <class S>
    void Open() {
        Menus().Enable<S>();
        run.Frames(40);  // faded in, shown
    }
    // A null button fails the test without a crash, but ASSERT leaves only this helper: the caller
    // goes on with its next line.
    void Press(engine::Button* button) {
        ASSERT_TRUE(button);
        button->Press();
        run.Frames(40);  // pressed, hidden, the next one shown
    }
    TestRoomRun run;
};

// One case of the table. The members are plain function pointers, which lambdas without captures
// convert to. The button is fetched by a call, not stored, because each row has its own game and
// the panel exists only once that game runs.
struct Row {
    const char* what;
    void (*open)(MenusInPlay&);
    engine::Button* (*button)();
    bool (*arrived)();
    GameStateId game = GameStateId::Game;  // the game state afterwards
};

// A free function in front of the member template, so that its address fits Row::open.
template <class S>
void Open(MenusInPlay& m) {
    m.Open<S>();
}
// Gives Row::arrived a plain function to call after the press, when the current menu is to be
// judged.
template <class S>
bool At() {
    return Menus().IsCurrent<S>();
}

TEST(MenuFlow, EveryButtonLeadsWhereItShould) {
    // A row that names no game state expects play to go on underneath. "main: resume", for
    // example, must end in Default_MainMenuState with the game state still Game, while "new game:
    // easy" closes the menus the same way but must have moved the game to NewGame.
    const Row rows[] = {
        {"main: new game", Open<MainMenu_MainMenuState>,
         [] { return PanelOf<MainMenu_MainMenuState, MainMenuPanel>()->NewGameButton.get(); }, At<NewGame_MainMenuState>},
        {"main: load game", Open<MainMenu_MainMenuState>,
         [] { return PanelOf<MainMenu_MainMenuState, MainMenuPanel>()->LoadGameButton.get(); }, At<LoadGame_MainMenuState>},
        {"main: save game", Open<MainMenu_MainMenuState>,
         [] { return PanelOf<MainMenu_MainMenuState, MainMenuPanel>()->SaveGameButton.get(); }, At<SaveGame_MainMenuState>},
        {"main: options", Open<MainMenu_MainMenuState>,
         [] { return PanelOf<MainMenu_MainMenuState, MainMenuPanel>()->OptionsButton.get(); }, At<Options_MainMenuState>},
        {"main: exit to the title", Open<MainMenu_MainMenuState>,
         [] { return PanelOf<MainMenu_MainMenuState, MainMenuPanel>()->ExitButton.get(); }, At<MainMenu_MainMenuState>,
         GameStateId::MainMenu},
        {"main: resume", Open<MainMenu_MainMenuState>,
         [] { return PanelOf<MainMenu_MainMenuState, MainMenuPanel>()->ResumeButton.get(); }, At<Default_MainMenuState>},
        {"new game: back", Open<NewGame_MainMenuState>,
         [] { return PanelOf<NewGame_MainMenuState, NewGamePanel>()->BackButton.get(); }, At<MainMenu_MainMenuState>},
        {"new game: easy", Open<NewGame_MainMenuState>,
         [] { return PanelOf<NewGame_MainMenuState, NewGamePanel>()->EasyButton.get(); }, At<Default_MainMenuState>,
         GameStateId::NewGame},
        {"new game: hard", Open<NewGame_MainMenuState>,
         [] { return PanelOf<NewGame_MainMenuState, NewGamePanel>()->HardButton.get(); }, At<Default_MainMenuState>,
         GameStateId::NewGame},
        {"load: back", Open<LoadGame_MainMenuState>,
         [] { return PanelOf<LoadGame_MainMenuState, LoadGamePanel>()->BackButton.get(); }, At<MainMenu_MainMenuState>},
        {"save: back", Open<SaveGame_MainMenuState>,
         [] { return PanelOf<SaveGame_MainMenuState, SaveGamePanel>()->BackButton.get(); }, At<MainMenu_MainMenuState>},
        {"options: back", Open<Options_MainMenuState>,
         [] { return PanelOf<Options_MainMenuState, OptionsPanel>()->BackButton.get(); }, At<MainMenu_MainMenuState>},
        {"options: controls", Open<Options_MainMenuState>,
         [] { return PanelOf<Options_MainMenuState, OptionsPanel>()->KeysMappingButton.get(); },
         At<KeysMapping_MainMenuState>},
        {"options: language", Open<Options_MainMenuState>,
         [] { return PanelOf<Options_MainMenuState, OptionsPanel>()->LanguageButton.get(); }, At<Language_MainMenuState>},
        {"options: quality stays", Open<Options_MainMenuState>,
         [] { return PanelOf<Options_MainMenuState, OptionsPanel>()->GraphicsButton.get(); }, At<Options_MainMenuState>},
        {"controls: back", Open<KeysMapping_MainMenuState>,
         [] { return PanelOf<KeysMapping_MainMenuState, MenuPanel>()->BackButton.get(); }, At<Options_MainMenuState>},
        {"graphics: back", Open<Graphics_MainMenuState>,
         [] { return PanelOf<Graphics_MainMenuState, GraphicsPanel>()->BackButton.get(); }, At<Options_MainMenuState>},
        {"language: back", Open<Language_MainMenuState>,
         [] { return PanelOf<Language_MainMenuState, LanguagePanel>()->BackButton.get(); }, At<Options_MainMenuState>},
        {"language: a language", Open<Language_MainMenuState>,
         [] { return PanelOf<Language_MainMenuState, LanguagePanel>()->Russian.get(); }, At<Options_MainMenuState>},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new game for every row, so that a press which leaves play, such as the exit to the
        // title, cannot affect the next row.
        MenusInPlay m;
        // Opened through the player first, as in play; the row's own menu is then enabled on top
        // of that.
        m.run.player().OpenMenu();
        row.open(m);
        m.Press(row.button());
        EXPECT_TRUE(row.arrived());
        EXPECT_EQ(GameStatesManager::CurrentState(), GameStatesManager::State(row.game));
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(m.run.Problems().empty()) << m.run.Problems().front();
    }
}

TEST(MenuFlow, ADifficultyIsStoredAndResumingGivesThePlayerControlBack) {
    MenusInPlay m;
    Player& player = m.run.player();
    player.OpenMenu();
    m.run.Frames(40);
    EXPECT_FALSE(player.Enable());
    MainMenuPanel& main = *PanelOf<MainMenu_MainMenuState, MainMenuPanel>();
    EXPECT_TRUE(main.BackButtonObject->activeSelf() && main.SaveGameButton->isActiveAndEnabled());
    EXPECT_FLOAT_EQ(main.RewardHealth->GetComponent<engine::CanvasGroup>()->alpha(), 1) << "a video is ready";
    EXPECT_TRUE(main.RewardHealth->interactable());
    // With the ads off no video is ever ready: the rewards are dimmed and do not react.
    AdsManager::Instance()->SetAdsEnabled(false);
    // Leaves the main menu and enters it again, so that the panel is shown anew with the ads off.
    Menus().Enable<Options_MainMenuState>();
    m.Open<MainMenu_MainMenuState>();
    EXPECT_FLOAT_EQ(main.RewardHealth->GetComponent<engine::CanvasGroup>()->alpha(), 0.4f);
    EXPECT_FALSE(main.RewardArmor->interactable());
    m.Press(main.ResumeButton.get());
    EXPECT_TRUE(player.Enable());
    EXPECT_FALSE(MainMenuContainer::MenuBackground_Panel().SpawnedObject->activeSelf());

    player.OpenMenu();
    m.Open<NewGame_MainMenuState>();
    m.Press(PanelOf<NewGame_MainMenuState, NewGamePanel>()->HardButton.get());
    // The game was started at difficulty 1, so the 2 can only come from the Hard button.
    EXPECT_EQ(Settings::Setting_Difficulty.Value(), 2);
}

TEST(MenuFlow, SlotsAskFirstAndOneDialogAtATime) {
    MenusInPlay m;
    m.run.player().OpenMenu();
    // Nothing saved: every load slot reads "- - -" and asks nothing.
    m.Open<LoadGame_MainMenuState>();
    // These references are used again further down, after the save menu and a stretch of play, so
    // the test relies on the state and its panel living as long as the run.
    LoadGame_MainMenuState& load = *Menus().Get<LoadGame_MainMenuState>();
    LoadGamePanel& loadPanel = *load.PanelComponent<LoadGamePanel>();
    for (auto& text : loadPanel.Texts) EXPECT_EQ(text->text(), "- - -");
    // Slot indices count from 0: this is the fifth slot, the one saved to and loaded from below.
    m.Press(loadPanel.Slots[4].get());
    EXPECT_FALSE(load.isShowPopUp());
    EXPECT_FALSE(load.Dialog());

    // An empty save slot asks; a second click while it asks does nothing; No closes it.
    m.Open<SaveGame_MainMenuState>();
    SaveGame_MainMenuState& save = *Menus().Get<SaveGame_MainMenuState>();
    SaveGamePanel& savePanel = *save.PanelComponent<SaveGamePanel>();
    m.Press(savePanel.Slots[4].get());
    // Dialog() is tested before isShow is read, since it is null when nothing has been asked, as
    // in the load menu above.
    ASSERT_TRUE(save.isShowPopUp() && save.Dialog() && save.Dialog()->isShow);
    EXPECT_TRUE(savePanel.IsPopUpShowed);
    PopUpDialog* first = save.Dialog();
    m.Press(savePanel.Slots[5].get());
    // The same pointer shows that the click on the other slot did not replace the dialog with a
    // second one.
    EXPECT_EQ(save.Dialog(), first);
    m.Press(first->Window()->Button1.get());  // No
    EXPECT_FALSE(save.isShowPopUp());
    EXPECT_FALSE(SaveManager::HasSlot(4));

    // Yes saves with an empty extra text and play resumes.
    m.Press(savePanel.Slots[4].get());
    // The dialog is fetched again for this second question; `first` belongs to the one already
    // answered with No.
    m.Press(save.Dialog()->Window()->Button2.get());
    ASSERT_TRUE(SaveManager::HasSlot(4));
    // The name puts the extra text between the level's name and the bracket, each set off by a
    // space. With an empty text the two spaces meet, which is the pair searched for here.
    EXPECT_NE(SaveManager::GetSlotName(4).find("  ["), std::string::npos);
    EXPECT_TRUE(m.run.player().Enable());
    EXPECT_TRUE(MainMenuContainer::mainMenuStateManager().IsCurrent<Default_MainMenuState>());

    // A load confirmed for a slot emptied meanwhile only closes the dialog.
    m.run.player().OpenMenu();
    m.Open<LoadGame_MainMenuState>();
    EXPECT_NE(loadPanel.Texts[4]->text(), "- - -");
    m.Press(loadPanel.Slots[4].get());
    ASSERT_TRUE(load.Dialog() && load.Dialog()->isShow);
    // Emptied only once the dialog is up. Done earlier, the slot would read "- - -" and pressing
    // it would ask nothing.
    Settings::Setting_Saves[4]->SetValue("none");
    m.Press(load.Dialog()->Window()->Button2.get());
    EXPECT_FALSE(load.isShowPopUp());
    EXPECT_TRUE(Menus().IsCurrent<LoadGame_MainMenuState>());
    // Still the play state: the confirmed load must not have started.
    EXPECT_EQ(GameStatesManager::CurrentState(), m.run.game().Game_GameState.get());
}

TEST(MenuNewGame, TheLevelChoiceSpansTheLevelsReachedOrAllOnceFinished) {
    MenusInPlay m;
    LevelManager& levels = *LevelManager::Instance();
    // Copies of the first level fill the list up to seven. The name is built before the push, so a
    // list of one gets "Level 2" next. The last check, 6 as the highest index, holds as long as
    // the game's own list has no more than seven.
    while (levels.AllLevels.size() < 7) {
        Level more = levels.AllLevels[0];
        more.name = fmt::format("Level {}", levels.AllLevels.size() + 1);
        levels.AllLevels.push_back(more);
    }
    NewGamePanel* panel = nullptr;
    // Closes the menus and opens them again, because the range on offer is expected to be up to
    // date when the panel is next opened. The panel pointer is fetched anew each time.
    auto reopen = [&] {
        Menus().Enable<Default_MainMenuState>();
        m.run.player().OpenMenu();
        m.Open<NewGame_MainMenuState>();
        panel = PanelOf<NewGame_MainMenuState, NewGamePanel>();
    };
    reopen();
    EXPECT_EQ(panel->maxLevel, 0) << "only the first level reached";
    EXPECT_FALSE(panel->MapLeftAnim->gameObject().activeSelf());

    // Saves at levels 2 and 4 (0-based), the last level loaded 3: levels 1 to 5 on offer.
    for (int slot : {0, 1}) {
        UnitSave save;
        save.level = slot == 0 ? 2 : 4;
        // Written straight into the setting, so that a save can name a level that was never played
        // in this run.
        Settings::Setting_Saves[slot]->SetValue(WriteUnitSave(save));
    }
    Settings::Setting_MaxLevel.SetValue(3);
    reopen();
    // The highest of the saves' levels, 2 and 4, and the stored 3. A save beyond the last level
    // loaded therefore widens the choice.
    EXPECT_EQ(panel->maxLevel, 4);
    EXPECT_TRUE(panel->MapLeftAnim->gameObject().activeSelf());
    EXPECT_EQ(panel->MapText->text(), "1 - " + levels.AllLevels[0].name);
    // Left from the first level wraps round to the last on offer, index 4, shown as 5 because the
    // label counts from 1. Right then wraps back to 0. LevelManager::FirstLevel follows the
    // selection both times.
    m.Press(panel->LeftButton.get());
    EXPECT_EQ(panel->currentSelectedLevel, 4);
    EXPECT_EQ(levels.FirstLevel, 4);
    EXPECT_EQ(panel->MapText->text(), "5 - " + levels.AllLevels[4].name);
    m.Press(panel->RightButton.get());
    EXPECT_EQ(levels.FirstLevel, 0);

    // Once the game was finished, every level.
    Settings::Setting_GameComplete.SetValue(1);
    reopen();
    EXPECT_EQ(panel->maxLevel, 6);
}

// Keys and a controller walk the menus: Escape opens the in-game menu, the
// arrows and the D-pad move the highlight, Enter and A press, Escape and B go back.
TEST(MenuKeys, TheKeyboardAndAControllerWalkTheMenus) {
    // Frame numbers count from the start of the world, not from the moment play begins, so the
    // first Escape at 60 has to fall after the game is in play.
    const std::string script =
        "60 key_tap Escape\n100 key_tap Down\n130 key_tap Return\n200 key_tap Escape\n"
        "240 controller_add\n260 button_tap DPadUp\n290 button_tap A\n350 button_tap B\n410 key_tap Escape\n";
    MenusInPlay m(false, script);
    Player& player = m.run.player();
    // Runs up to an absolute frame of the script. MenusInPlay has already used a number of frames
    // that may vary; if play began at frame 30, to(95) runs 65 more. The target must lie ahead of
    // the current frame.
    auto to = [&](int frame) { m.run.Frames(frame - static_cast<int>(m.run.world().time().frameCount)); };
    auto highlighted = [](const char* name) {
        SwitchMenuSelector::SwitchButton* b = PanelOf<MainMenu_MainMenuState, SwitchMenuSelector>()->Current();
        return b && b->Name == name && b->HighlightObject->activeInHierarchy();
    };
    // Each stop lies between two script entries: 95 is well after the Escape at 60 and just before
    // the Down at 100. Moving an entry means moving the stops around it.
    to(95);
    EXPECT_TRUE(Menus().IsCurrent<MainMenu_MainMenuState>());
    EXPECT_FALSE(player.Enable());
    EXPECT_TRUE(highlighted("NewGame"));
    to(125);
    EXPECT_TRUE(highlighted("LoadGame"));
    to(190);
    EXPECT_TRUE(Menus().IsCurrent<LoadGame_MainMenuState>());
    to(250);
    EXPECT_TRUE(Menus().IsCurrent<MainMenu_MainMenuState>());
    to(280);
    EXPECT_TRUE(highlighted("NewGame"));
    to(340);
    EXPECT_TRUE(Menus().IsCurrent<NewGame_MainMenuState>());
    to(400);
    EXPECT_TRUE(Menus().IsCurrent<MainMenu_MainMenuState>());
    to(450);
    EXPECT_TRUE(Menus().IsCurrent<Default_MainMenuState>());
    EXPECT_TRUE(player.Enable()) << "Escape on the in-game menu resumes";
}

// Every option, changed as a player changes it, and what the store holds once the game is gone.
TEST(MenuOptions, EveryOptionChangedThroughItsPanelIsKeptAfterARestart) {
    // Held by pointer so that the game can be destroyed in the middle of the test, before the
    // store is read back.
    auto m = std::make_unique<MenusInPlay>();
    m->run.player().OpenMenu();
    m->Open<Options_MainMenuState>();
    OptionsPanel& o = *PanelOf<Options_MainMenuState, OptionsPanel>();
    o.Slider_MasterVolume->SetValue(0.9f);
    o.Slider_SoundVolume->SetValue(0.2f);
    o.Slider_MusicVolume->SetValue(0.1f);
    o.Slider_Sensetivity->SetValue(20);
    o.AutoAimSens_Slider->SetValue(3);
    o.GyroscopeHorizontalSlider->SetValue(40);
    o.GyroscopeVerticalSlider->SetValue(10);
    o.FovSlider->SetValue(100);
    for (engine::Text* label : {o.AutoAimEnable_Text.get(), o.AutoFireEnable_Text.get(), o.Text_InvertMouseX.get(),
                                o.Text_InvertMouseY.get(), o.Text_GyroscopeActive.get(), o.Text_FpsLimit.get(),
                                o.Text_Graphics.get()}) {
        // The buttons are reached through their labels: each label's direct parent carries the
        // Button. A layout that puts another object between them would break this lookup.
        label->transform().parent()->gameObject().GetComponent<engine::Button>()->Press();
    }
    EXPECT_EQ(o.AutoAimEnable_Text->text(), "OFF");
    EXPECT_EQ(o.Text_Graphics->text(), "MEDIUM QUALITY");
    EXPECT_EQ(o.Text_Fov->text(), "100");
    EXPECT_NEAR(engine::Camera::main()->fieldOfView, 100, 1e-3f) << "applied at once";

    // Enabled directly, because the options' quality button only steps the quality and stays in
    // that menu.
    Menus().Enable<Graphics_MainMenuState>();
    m->run.Frames(5);
    GraphicsPanel& g = *PanelOf<Graphics_MainMenuState, GraphicsPanel>();
    for (engine::Text* label : {g.Text_DOF.get(), g.Text_Antialiasing.get(), g.Text_Vsync.get(), g.Text_Shadows.get()}) {
        label->transform().parent()->gameObject().GetComponent<engine::Button>()->Press();
    }
    g.ResolutionRightButton->Press();
    g.BrightnessSlider->SetValue(0.5f);
    EXPECT_EQ(g.Text_Shadows->text(), "LOW");
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientLight.r, 0.5f) << "applied at once";

    // Must match the folder the test room keeps its data in, which carries the running test's
    // name.
    const auto store = std::filesystem::path(SHOOTER_BINARY_DIR) / "test-data" / "testroom" /
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() / "prefs";
    // Ends the game before its store is opened again. The panel references `o` and `g` must not be
    // used from here on.
    m.reset();
    engine::Prefs::Open(store);
    // Clears the values still in memory before Init reads the reopened store; otherwise the checks
    // could pass on what the panels had set, without anything having been saved.
    Settings::ResetForTests();
    Settings::Init();
    EXPECT_FLOAT_EQ(Settings::Setting_MasterVolume.Value(), 0.9f);
    EXPECT_FLOAT_EQ(Settings::Setting_SoundVolume.Value(), 0.2f);
    EXPECT_FLOAT_EQ(Settings::Setting_MusicVolume.Value(), 0.1f);
    EXPECT_FLOAT_EQ(Settings::Setting_Sensentivity.Value(), 20);
    EXPECT_FLOAT_EQ(Settings::Setting_AutoAimSens.Value(), 3);
    // The axes cross over: the horizontal slider, set to 40, is kept as the Y sensitivity, and the
    // vertical one, set to 10, as X.
    EXPECT_FLOAT_EQ(Settings::Setting_GyroscopeSensY.Value(), 40);
    EXPECT_FLOAT_EQ(Settings::Setting_GyroscopeSensX.Value(), 10);
    EXPECT_FLOAT_EQ(Settings::Setting_Fov.Value(), 100);
    EXPECT_FALSE(Settings::Setting_AutoAim.Value());
    EXPECT_FALSE(Settings::Setting_AutoFire.Value());
    EXPECT_TRUE(Settings::Setting_InvertMouseX.Value());
    EXPECT_TRUE(Settings::Setting_InvertMouseY.Value());
    EXPECT_FALSE(Settings::Setting_GyroscopeActive.Value());
    EXPECT_TRUE(Settings::Setting_LimitFps.Value());
    // The index behind "MEDIUM QUALITY" after one press; the 1 for the shadows below likewise
    // stands for "LOW".
    EXPECT_EQ(Settings::Setting_Graphics.Value(), 1);
    EXPECT_TRUE(Settings::Setting_DOF.Value());
    EXPECT_TRUE(Settings::Setting_Antialiasing.Value());
    EXPECT_TRUE(Settings::Setting_Vsync.Value());
    EXPECT_EQ(Settings::Setting_Shadows.Value(), 1);
    EXPECT_EQ(Settings::Setting_Resolution.Value(), 0);
    EXPECT_FLOAT_EQ(Settings::Setting_Brightness.Value(), 0.5f);
}

// The first start asks for a language; the choice and the answer are kept.
TEST(MenuLanguage, TheFirstStartsChoiceSurvivesARestart) {
    // Frames from a cold start until the title's menus are up, with a little to spare. Both runs
    // wait equally long, so the second would show the question if it were still asked.
    constexpr int kTitle = 440;
    {
        TestRoomRun run("", -1, {}, "MainScene");
        run.Frames(kTitle);
        ASSERT_TRUE(Menus().IsCurrent<Language_MainMenuState>());
        LanguagePanel& panel = *PanelOf<Language_MainMenuState, LanguagePanel>();
        EXPECT_FALSE(panel.BackButtonObject->activeSelf()) << "nothing to go back to yet";
        panel.German->Press();
        run.Frames(30);
        // Differs from the language menu opened from the options, where pressing a language leads
        // straight back. Here the press only marks the choice, checked by its colour below, until
        // Select confirms it.
        EXPECT_TRUE(Menus().IsCurrent<Language_MainMenuState>()) << "the first choice waits for Select";
        EXPECT_EQ(panel.German->GetComponentInChildren<engine::Text>()->color(), panel.SelectedColor);
        panel.SelectButton->Press();
        run.Frames(40);
        EXPECT_TRUE(Menus().IsCurrent<MainMenu_MainMenuState>());
    }
    // The first run has ended with its block, and freshData is false so that this one starts on
    // the store it left behind. With a fresh store the question would come up again.
    TestRoomRun again("", -1, {}, "MainScene", /*freshData=*/false);
    again.Frames(kTitle);
    EXPECT_TRUE(Menus().IsCurrent<MainMenu_MainMenuState>()) << "not asked again";
    EXPECT_EQ(Settings::Setting_Language.Value(), "German");
    MainMenuPanel& main = *PanelOf<MainMenu_MainMenuState, MainMenuPanel>();
    // A translated label shows that the stored language is also applied at the start, not merely
    // kept.
    EXPECT_EQ(main.NewGameButton->GetComponentInChildren<engine::Text>()->text(), "NEUES SPIEL");
}

}  // namespace
