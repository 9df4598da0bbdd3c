// The game root's world-scoped state: a second game in the same process, or
// the main scene loaded again in the same world, starts with its own states
// and registrations and never reaches a freed one; the stand-alone player
// driver of hand-built scenes.

#include "../../scenario/test_room_run.h"
#include "core/game/direct_start.h"
#include "core/game/game_manager.h"
#include "core/game/states/main_menu_game_state.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"
#include "persistence/game_link.h"
#include "platform/render/quality.h"
#include "platform/scene/scene_manager.h"

using testroom::TestRoomRun;

namespace {

TEST(GameRoot, ASecondGameStartsFromItsOwnFirstState) {
    {
        TestRoomRun first;
        first.Frames(2);  // the root has made its states and entered the first: play, in a test room
        ASSERT_EQ(GameStatesManager::CurrentState(), first.game().Game_GameState.get());
    }
    TestRoomRun second;
    second.Frames(2);
    EXPECT_EQ(GameStatesManager::CurrentState(), second.game().Game_GameState.get());
    EXPECT_EQ(GameStatesManager::State(GameStateId::Dead), second.game().Dead_GameState.get());
    EXPECT_EQ(DI::Resolve<MainMenu_GameState>(), second.game().MainMenu_GameState.get());
}

TEST(GameRoot, ReloadingTheSceneForgetsTheOldRootsStates) {
    TestRoomRun run;
    run.Frames(2);
    const engine::Ref<Game> old = Game::Instance();
    engine::SceneManager::LoadScene("TestRoom");
    run.Frames(3);
    ASSERT_FALSE(old) << "the first root outlived its scene";
    Game& game = run.game();
    EXPECT_EQ(GameStatesManager::CurrentState(), game.Game_GameState.get());
    EXPECT_EQ(DI::Resolve<MainMenu_GameState>(), game.MainMenu_GameState.get());
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST(GameRoot, ACommandLineStartAndTheGameLinkBelongToTheirWorld) {
    {
        TestRoomRun first;
        DirectStart::RequestNewGame(0, 2);  // the room's own player plays first: the request waits
        first.Frames(2);
        EXPECT_TRUE(DirectStart::Pending());
        EXPECT_NE(typeid(GameLink::Get()), typeid(GameLink)) << "the game root installs the running link";
    }
    {
        engine::World bare;  // no game root in it
        EXPECT_FALSE(DirectStart::Pending());
        EXPECT_EQ(typeid(GameLink::Get()), typeid(GameLink));
    }
    EXPECT_EQ(typeid(GameLink::Get()), typeid(GameLink));  // no world at all
}

}  // namespace

TEST(GameManagerDriver, MakesAPlayerWithEveryWeaponAndRemovesIt) {
    TestRoomRun run("", -1, {}, "MainScene");
    run.Frames(3);  // the intro: no player of the flow's own
    auto* manager = run.world().CreateObject("GameManager")->AddComponent<GameManager>();
    run.Frames(1);
    EXPECT_EQ(DI::Resolve<GameManager>(), manager);
    manager->CreatePlayer();
    ASSERT_TRUE(manager->mainPlayer);
    Player& p = *manager->mainPlayer;
    EXPECT_EQ(p.health(), 100);
    EXPECT_EQ(p.armor(), 100);
    EXPECT_NEAR(p.playerPrefab->transform().position().y, 15, 0.01f);
    for (int n = 1; n <= 6; ++n) {
        const Weapon* w = p.weaponManager->WeaponByNumber(n);
        ASSERT_TRUE(w) << n;
        EXPECT_TRUE(w->have) << n;
        EXPECT_EQ(w->currentAmmo, 10) << n;
    }
    manager->RemovePlayer();
    EXPECT_FALSE(manager->mainPlayer);
    EXPECT_EQ(Player::Current(), nullptr);
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST(GameRoot, StartsAtTheStoredFrameRateLimit) {
    for (bool limit : {true, false}) {
        SCOPED_TRACE(limit);
        TestRoomRun run;
        Settings::Setting_LimitFps.SetValue(limit);
        run.Frames(2);
        EXPECT_EQ(engine::Quality::targetFrameRate(), limit ? 30 : 60);
    }
}
