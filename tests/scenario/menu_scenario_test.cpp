// A first start played through the menus by an input script, as a player
// with a mouse does it: choose a language, start a new game on normal,
// continue into the level, open the in-game menu with Escape, save into
// slot 3 and confirm, quit to the title, load slot 3 and confirm (the
// second load brings the first interstitial, closed by a tap), and play on
// in the same place with the same health and ammunition.

#include "test_room_run.h"

#include "core/levels/level_manager.h"

#include "core/game/states/load_game_game_state.h"
#include "core/game/states/new_game_game_state.h"
#include "menus/main_menu_container.h"
#include "persistence/save_manager.h"

#include <fmt/format.h>

using testroom::TestRoomRun;

namespace {

// Frames at 60 a second; each tap a little after its screen is up.
constexpr int kLanguage = 450;   // the language question is up from about 425
constexpr int kSelect = 465;
constexpr int kNewGame = 510;    // the main menu once Select has pressed and the panel hidden
constexpr int kNormal = 540;
constexpr int kContinue = 575;   // the level is in and its loading screen offers continue
constexpr int kWalk = 590;
constexpr int kMenu = 660;       // Escape in play
constexpr int kSaveGame = 690;
constexpr int kSlot3 = 720;
constexpr int kYesSave = 750;
constexpr int kMenuAgain = 790;
constexpr int kExit = 820;
constexpr int kLoadGame = 870;
constexpr int kSlot3Load = 900;
constexpr int kYesLoad = 930;
constexpr int kCloseAd = 1180;   // the second load shows an interstitial of 3 s with the continue button
constexpr int kContinueLoaded = 1195;
constexpr int kWalkOn = 1210;
constexpr int kEnd = 1260;

// On the 1280 x 720 headless screen (the menus' layout at 16:9).
std::string Tap(int frame, int x, int y) {
    return fmt::format("{} mouse_move {} {}\n{} mouse_click Left\n", frame - 1, x, y, frame);
}

std::string Script() {
    return Tap(kLanguage, 425, 306) +           // Deutsch
           Tap(kSelect, 640, 622) +             // SELECT
           Tap(kNewGame, 640, 290) +            // NEUES SPIEL
           Tap(kNormal, 640, 440) +             // NORMAL
           Tap(kContinue, 640, 572) +           // the loading screen's continue
           fmt::format("{} key_down W\n{} key_up W\n", kWalk, kWalk + 40) +
           fmt::format("{} key_tap Escape\n", kMenu) +
           Tap(kSaveGame, 480, 530) +           // SPIEL SPEICHERN
           Tap(kSlot3, 365, 360) +              // slot 3
           Tap(kYesSave, 790, 450) +            // JA
           fmt::format("{} key_tap Escape\n", kMenuAgain) +
           Tap(kExit, 800, 530) +               // BEENDEN: back to the title
           Tap(kLoadGame, 640, 370) +           // SPIEL LADEN
           Tap(kSlot3Load, 365, 360) +          // slot 3
           Tap(kYesLoad, 790, 450) +            // JA
           Tap(kCloseAd, 640, 530) +            // the interstitial's close button
           Tap(kContinueLoaded, 640, 572) +
           fmt::format("{} key_down W\n{} key_up W\n", kWalkOn, kWalkOn + 30);
}

struct FirstStart : ::testing::Test {
    FirstStart() : run(Script(), -1, {}, "MainScene") {}
    void PlayTo(int frame) {
        for (; at < frame; ++at) ASSERT_TRUE(run.Frames(1));
    }
    GameState* Current() { return GameStatesManager::CurrentState(); }
    Game& game() { return run.game(); }
    TestRoomRun run;
    int at = 0;
};

TEST_F(FirstStart, LanguageNewGameSaveQuitLoadAndPlayOn) {
    PlayTo(kSelect + 40);
    EXPECT_EQ(Settings::Setting_Language.Value(), "German");
    EXPECT_TRUE(Settings::Setting_FirstLangSelect.Value());
    EXPECT_TRUE(MainMenuContainer::IsMenuOpen());

    PlayTo(kContinue - 3);
    ASSERT_EQ(Current(), game().NewGame_GameState.get());
    ASSERT_TRUE(game().NewGame_GameState->Loading().ReadyToContinue());
    EXPECT_EQ(Settings::Setting_Difficulty.Value(), 1);

    PlayTo(kMenu - 5);
    ASSERT_EQ(Current(), game().Game_GameState.get());
    ASSERT_TRUE(game().mainPlayer);
    Player& first = run.player();
    EXPECT_TRUE(first.Enable());
    first.SetArmor(0);
    first.SetHealth(63);  // hurt on the way
    const engine::Vec3 walked = run.body().position();
    EXPECT_GT(walked.z, LevelManager::Instance()->CurrentLevel.StartPlayerPosition.z + 0.5f) << "walked forward from the start";

    PlayTo(kSaveGame - 3);
    EXPECT_FALSE(first.Enable()) << "the in-game menu holds the player";
    EXPECT_TRUE(MainMenuContainer::IsMenuOpen());

    PlayTo(kMenuAgain - 5);
    EXPECT_TRUE(first.Enable()) << "saving resumes play";
    ASSERT_TRUE(SaveManager::HasSlot(2));
    EXPECT_FALSE(SaveManager::HasSlot(0));
    const PlayerData saved = first.GetPlayerData();
    EXPECT_EQ(saved.health, 63);

    PlayTo(kExit - 3);
    EXPECT_TRUE(MainMenuContainer::IsMenuOpen()) << "Escape again";
    PlayTo(kLoadGame - 5);
    EXPECT_EQ(Current(), game().MainMenu_GameState.get());
    EXPECT_FALSE(game().mainPlayer) << "the title put the level away";

    PlayTo(kContinueLoaded - 3);
    ASSERT_EQ(Current(), game().LoadGame_GameState.get());
    ASSERT_TRUE(game().LoadGame_GameState->Loading().ReadyToContinue());

    PlayTo(kWalkOn - 2);
    ASSERT_EQ(Current(), game().Game_GameState.get());
    ASSERT_TRUE(game().mainPlayer);
    Player& loaded = run.player();
    EXPECT_TRUE(loaded.Enable());
    const PlayerData back = loaded.GetPlayerData();
    EXPECT_EQ(back.health, 63);
    EXPECT_EQ(back.armor, saved.armor);
    EXPECT_EQ(back.selectedWeapon, saved.selectedWeapon);
    EXPECT_EQ(back.pistolStat.currentAmmo, saved.pistolStat.currentAmmo);
    EXPECT_EQ(back.shotgunStat.currentAmmo, saved.shotgunStat.currentAmmo);
    EXPECT_NEAR(run.body().position().x, saved.position.x, 0.05f);
    EXPECT_NEAR(run.body().position().z, saved.position.z, 0.05f);

    PlayTo(kEnd);
    EXPECT_GT(run.body().position().z, saved.position.z + 0.5f) << "plays on from there";
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

}  // namespace
