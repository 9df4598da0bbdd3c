// The game states on the real main scene, from a new game in the test
// level: each screen's phases and timers, death with and without a
// checkpoint, the win statistics and what the next level carries over, a
// save slot loaded, the end of the game, and the way back to the title.

#include "../../scenario/test_room_run.h"

#include "core/game/direct_start.h"
#include "core/game/panels/screen_panels.h"
#include "core/levels/level_manager.h"
#include "persistence/mono_unit.h"
#include "persistence/save_manager.h"
#include "platform/render/camera.h"
#include "persistence/unit_editor.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"

#include <functional>

using testroom::TestRoomRun;

namespace {

// Frames to a second of game time; Seconds turns durations into frame counts with it.
constexpr int kFps = 60;
// The z at which the level's own player record places the player.
constexpr float kStartZ = -8;

// Brings the main scene into play in the test level before each test. The run member is built
// before the constructor body and destroyed after the destructor body, so both can use its world.
// The helpers look the game, levels and screens up anew on each call, since these come and go as
// states change.
struct Flow : ::testing::Test {
    Flow() {
        // Requested before the first frame so that the game root finds it waiting. The 1 is the
        // difficulty, which later tests read back.
        DirectStart::RequestNewGame(testroom::TestRoomRun::TestLevel(), 1);
        run.Frames(1);
        // A campaign of the test level alone, whatever levels the game has.
        levels().AllLevels = {levels().AllLevels[testroom::TestRoomRun::TestLevel()]};
        // The list holds a single level now, so 0 is the one index that fits.
        levels().FirstLevel = 0;
        run.Frames(9);
    }
    ~Flow() override { DirectStart::Clear(); }

    Game& game() { return run.game(); }
    GameState* Current() { return GameStatesManager::CurrentState(); }
    LevelManager& levels() { return *LevelManager::Instance(); }
    // Adding a half rounds to the nearest frame: 1.9 s is 114 frames, even where the float product
    // falls just short of 114.
    void Seconds(float s) { run.Frames(static_cast<int>(s * kFps + 0.5f)); }
    // Goes by the scene's name, so it is also true for the level SecondLevel adds, which uses the
    // same scene.
    bool LevelLoaded() {
        for (auto& s : run.world().Scenes()) {
            if (s->name() == "TestLevel") return true;
        }
        return false;
    }
    // An object of the UI pool by name, active or not; null if never made.
    engine::GameObject* Screen(const char* name) {
        engine::Transform* t = PoolManager::Instance()->UiPoolParent->transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    }
    bool Shown(const char* name) { return Screen(name) && Screen(name)->activeInHierarchy(); }
    // Puts the body on the unit and gives the game three frames to react. The unit must still
    // exist, as the lookup's result is used directly.
    void WalkInto(int id) {
        run.body().SetPosition(UnitEditor::FindById(id)->transform().position());
        run.Frames(3);
    }
    // Sets the values and no more; a frame has to run before the dead state is entered.
    void Die() {
        run.player().SetArmor(0);
        run.player().SetHealth(0);
    }
    // The loading screen of the level that loads now, with its continue button.
    void ContinueWhenOffered(const LoadingScreen& loading) {
        // Waits a frame at a time, 300 frames at most, and stops as soon as the button is offered.
        // The caller passes the loading screen of the state that is loading: new game, next level
        // and load game have one each.
        for (int i = 0; i < 5 * kFps && !loading.ReadyToContinue(); ++i) run.Frames(1);
        ASSERT_TRUE(loading.ReadyToContinue());
        loading.placeHolder->Continue_Btn->Press();
        run.Frames(2);
        ASSERT_EQ(Current(), game().Game_GameState.get());
    }
    // The campaign one level longer: the test level's scene once more.
    void SecondLevel() {
        // A copy under another name, so that CurrentLevel tells the two apart.
        Level second = levels().AllLevels[testroom::TestRoomRun::TestLevel()];
        second.name = "Test Level 2";
        levels().AllLevels.push_back(second);
    }
    TestRoomRun run{"", -1, {}, "MainScene"};
};

TEST_F(Flow, EachScreenHoldsForItsTimeThenOffersOrTakesTheWayOn) {
    // The onward functions are called at the moment of checking, since the panels do not exist
    // when the table is built. After a death the way on is the level being unloaded; on the other
    // two screens it is the skip prompt appearing.
    const struct {
        const char* screen;
        GameStateId enter;
        float seconds;  // until the way on
        std::function<bool(Flow&)> onward;
    } screens[] = {
        {"DeathPanel", GameStateId::Dead, 2, [](Flow& f) { return !f.LevelLoaded(); }},
        {"WinPanel", GameStateId::Win, 4,
         [](Flow& f) { return f.Screen("WinPanel")->GetComponent<WinPanel>()->ClickToSkip->activeSelf(); }},
        {"EndGame", GameStateId::End, 15,
         [](Flow& f) { return f.Screen("EndGame")->GetComponent<EndGamePanel>()->ClickToSkip->activeSelf(); }},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.screen);
        // The death round ends back in play, but the win round ends at the title, so the last
        // round has to start a new game first.
        if (Current() != game().Game_GameState.get()) {
            GameStatesManager::EnableState(GameStateId::NewGame);
            ContinueWhenOffered(game().NewGame_GameState->Loading());
        }
        GameStatesManager::EnableState(s.enter);
        run.Frames(1);
        EXPECT_EQ(Current(), GameStatesManager::State(s.enter));
        EXPECT_TRUE(Shown(s.screen));
        // The end state takes the player away, so there may be none to check.
        if (Player* p = game().mainPlayer.get()) {
            EXPECT_FALSE(p->Enable());
            EXPECT_TRUE(p->Placeholder);
        }
        Seconds(s.seconds - 0.1f);
        // For the two seconds of the death screen, 1 + 114 = 115 frames have run here, short of
        // 120; the next 12 make 127, just past it. The other rows are bracketed the same way.
        EXPECT_FALSE(s.onward(*this)) << "too early";
        Seconds(0.2f);
        EXPECT_TRUE(s.onward(*this));
        if (s.enter == GameStateId::Dead) {
            // And, without input, the level again four seconds after it went.
            Seconds(3.8f);
            // 127 + 228 = 355 frames since the death, still under the 360 of two plus four
            // seconds; the 18 that follow pass it.
            EXPECT_EQ(Current(), game().Dead_GameState.get());
            Seconds(0.3f);
            EXPECT_FALSE(Shown(s.screen));
            ContinueWhenOffered(game().NextLevel_GameState->Loading());
        }
        if (s.enter == GameStateId::Win) {
            // The only level's exit ends the game.
            Screen("WinPanel")->GetComponent<WinPanel>()->ClickToSkipButton->Press();
            run.Frames(1);
            EXPECT_EQ(Current(), game().End_GameState.get());
            // Leaves the end state, so that the last row enters it afresh from play.
            GameStatesManager::EnableState(GameStateId::MainMenu);
            run.Frames(1);
        }
    }
    // The text after << is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST_F(Flow, ADeathRestartsTheLevelOrResumesAtItsCheckpoint) {
    // Level 0 is the test level, the campaign's sole entry, so a save that claims level 3 belongs
    // elsewhere and must be passed over.
    const struct {
        const char* name;
        bool checkpoint;
        int checkpointLevel;  // the level the last save claims
    } cases[] = {
        {"no checkpoint", false, 0},
        {"a checkpoint in this level", true, 0},
        {"a checkpoint of another level", true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the checkpoint of the row before, which would otherwise be resumed in this one.
        Settings::Setting_LastSave.SetValue("none");
        GameStatesManager::EnableState(GameStateId::NewGame);
        ContinueWhenOffered(game().NewGame_GameState->Loading());
        Player& before = run.player();
        // 70 differs from the 100 of a fresh start, so the health after the restart shows which
        // record was used.
        before.SetHealth(70);
        run.player().weaponManager->SetCurrentWeapon(run.player().weaponManager->WeaponByNumber(1));
        WalkInto(1);  // arms the checkpoint
        if (c.checkpoint) {
            WalkInto(4);
            ASSERT_TRUE(SaveManager::GetLastSave());
            if (c.checkpointLevel != 0) {
                // Rewrites nothing but the level number, so this row differs from the one before
                // in that alone.
                UnitSave doc = *SaveManager::GetLastSave();
                doc.level = c.checkpointLevel;
                Settings::Setting_LastSave.SetValue(WriteUnitSave(doc));
            }
        }
        // Dying at z -6, away from both the start at -8 and the checkpoint at 3, lets the position
        // afterwards prove where the player was put.
        run.body().SetPosition({5, 0.95f, -6});
        run.Frames(2);
        Die();
        run.Frames(1);
        ASSERT_EQ(Current(), game().Dead_GameState.get());
        EXPECT_EQ(Settings::Setting_Death.Value(), 1);
        // Covers the two seconds until the level goes and the four until it is loaded again.
        Seconds(6.1f);
        ContinueWhenOffered(game().NextLevel_GameState->Loading());
        Player& p = run.player();
        EXPECT_EQ(Settings::Setting_Death.Value(), 0);
        if (c.checkpoint && c.checkpointLevel == 0) {
            EXPECT_EQ(p.health(), 70);
            EXPECT_NEAR(run.body().position().z, 3, 0.1f) << "at the checkpoint";
            // Unit 1 was used up before the checkpoint saved, so it is missing from the save but
            // present in a fresh level.
            EXPECT_EQ(UnitEditor::FindById(1), nullptr) << "the units as saved";
        } else {
            EXPECT_EQ(p.health(), 100) << "the level's own player record";
            EXPECT_NEAR(run.body().position().z, kStartZ, 0.05f);
            EXPECT_NE(UnitEditor::FindById(1), nullptr) << "the units from the level's document";
            EXPECT_EQ(UnitEditor::LiveUnits().size(), 32u);
        }
        ASSERT_TRUE(p.weaponManager->currentWeapon());
        EXPECT_EQ(p.weaponManager->currentWeapon()->WeaponNumber, 1) << "the weapon that was in hand";
        EXPECT_EQ(LevelManager::Instance()->CurrentLevel.name, "Test Level");
    }
    // This line would be in the log had a restart tried to unload a level that was already gone.
    EXPECT_FALSE(run.log.Contains("is not loaded; nothing to unload"));
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST_F(Flow, TheWinScreenCountsWhatWasFoundAndTheNextLevelCarriesThePlayerOn) {
    // Without a further level the win would lead to the end of the game.
    SecondLevel();
    WalkInto(2);  // the secret
    run.player().SetArmor(0);
    run.player().SetHealth(63);
    run.player().weaponManager->WeaponByNumber(1)->currentAmmo = 7;
    Seconds(1);  // the secret's notice still shows: found all the same
    // Read just before the win state is entered, to compare with what the panel shows.
    const std::string time = run.player().GetPlayerTime();
    GameStatesManager::EnableState(GameStateId::Win);
    run.Frames(1);
    WinPanel& panel = *Screen("WinPanel")->GetComponent<WinPanel>();
    EXPECT_EQ(panel.LevelName->text(), "Test Level");
    EXPECT_EQ(panel.MonstersCount->text(), "0/0");
    EXPECT_EQ(panel.SecretsCount->text(), "1/1");
    EXPECT_EQ(panel.TimeCount->text(), time);
    panel.ClickToSkipButton->Press();  // not offered yet
    Seconds(4.1f);
    // The early press was neither obeyed nor remembered: the state holds beyond its four seconds
    // until the button is pressed again.
    EXPECT_EQ(Current(), game().Win_GameState.get());
    panel.ClickToSkipButton->Press();
    run.Frames(1);
    EXPECT_FALSE(Shown("WinPanel"));
    ContinueWhenOffered(game().NextLevel_GameState->Loading());
    Player& p = run.player();
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel.name, "Test Level 2");
    EXPECT_EQ(p.health(), 63);
    EXPECT_EQ(p.weaponManager->WeaponByNumber(1)->currentAmmo, 7);
    EXPECT_EQ(p.difficulty, 1);
    // Health, ammo and difficulty come along, but the clock starts over for the new level.
    EXPECT_EQ(p.GameplayTime, 0);
    EXPECT_NEAR(run.body().position().z, kStartZ, 0.05f);
    EXPECT_EQ(Settings::Setting_MaxLevel.Value(), 1);
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST_F(Flow, ASavedSlotLoadsBehindItsLoadingScreenAndABadOneGoesBackToTheTitle) {
    // Uses up unit 1, so the save holds 31 of the level's 32 units.
    WalkInto(1);
    run.body().SetPosition({5, 0.95f, -6});
    run.Frames(2);
    run.player().SetArmor(0);
    run.player().SetHealth(64);
    SaveManager::Instance()->Save(2, "");
    GameStatesManager::EnableState(GameStateId::MainMenu);
    run.Frames(2);
    // The title from play: the player and the level went first.
    EXPECT_FALSE(game().mainPlayer);
    EXPECT_TRUE(UnitEditor::LiveUnits().empty());
    EXPECT_FALSE(LevelLoaded());
    EXPECT_TRUE(game().UiCamera->gameObject().activeSelf());

    // Set to something other than the saved 1, so that the value read after loading must come from
    // the save.
    Settings::Setting_Difficulty.SetValue(0);
    // The state reads its slot from this setting, so it is set before the state is entered.
    Settings::Setting_LoadedSlot.SetValue(2);
    GameStatesManager::EnableState(GameStateId::LoadGame);
    ContinueWhenOffered(game().LoadGame_GameState->Loading());
    EXPECT_EQ(run.player().health(), 64);
    EXPECT_EQ(Settings::Setting_Difficulty.Value(), 1) << "the saved game's difficulty";
    EXPECT_NEAR(run.body().position().x, 5, 0.05f);
    EXPECT_EQ(UnitEditor::FindById(1), nullptr);
    EXPECT_EQ(UnitEditor::LiveUnits().size(), 31u);
    run.Frames(2);
    EXPECT_FALSE(game().LoadGame_GameState->Loading().placeHolderGO) << "the loading screen went with the state";

    // Slots count from 0 here and from 1 in the log, so 7 is reported as slot 8.
    Settings::Setting_LoadedSlot.SetValue(7);
    GameStatesManager::EnableState(GameStateId::LoadGame);
    run.Frames(3);
    EXPECT_EQ(Current(), game().MainMenu_GameState.get());
    EXPECT_FALSE(game().mainPlayer);
    EXPECT_TRUE(run.log.Contains("Load game: save slot 8 holds no game to load"));
}

TEST_F(Flow, TheEndRemovesThePlayerMarksTheGameCompleteAndItsSkipLeadsToTheTitle) {
    GameStatesManager::EnableState(GameStateId::End);
    run.Frames(2);
    EXPECT_FALSE(game().mainPlayer);
    EXPECT_FALSE(LevelLoaded());
    EXPECT_TRUE(game().CongratulationScene->activeSelf());
    EXPECT_EQ(Settings::Setting_GameComplete.Value(), 1);
    EXPECT_GT(run.ActiveSounds("Outro"), 0);
    // Just past the 15 seconds after which the skip is offered.
    Seconds(15.1f);
    EndGamePanel& panel = *Screen("EndGame")->GetComponent<EndGamePanel>();
    panel.CLickToSkipButton->Press();
    run.Frames(2);
    EXPECT_EQ(Current(), game().MainMenu_GameState.get());
    EXPECT_FALSE(Shown("EndGame"));
    EXPECT_FALSE(game().CongratulationScene->activeSelf());
    EXPECT_EQ(run.ActiveSounds("Outro"), 0);
    EXPECT_GT(run.ActiveSounds("MainMenuMusic"), 0);
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

}  // namespace
