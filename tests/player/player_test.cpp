// The player's state on the real body and HUD, in the test room.

#include "room_run.h"
#include "core/di.h"
#include "platform/render/camera.h"
#include "core/player_extension.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

#include <cmath>

using testroom::RoomRun;

namespace {

// Drives the player through its public setters in a room of its own per test, since the test
// framework builds a new fixture for each one, then reads the result back from the player, the HUD
// texts and lights, and the global game state. Time passes solely through run.Frames, at 60 frames
// to the second, so the frame counts below are durations.
class PlayerState : public ::testing::Test {
protected:
    PlayerState() {
        EXPECT_TRUE(run.started());
        run.Frames(2);  // the player is in control
    }
    // Health and armor as given, reached without touching the other.
    void Set(int health, int armor) {
        // Armor goes to zero first because SetHealth with a lower value is a hit, which armor
        // would share: from 100/50, asking for 80 gives 90/30. With no armor the health lands as
        // given, and the armor is then filled in. The player must not be immortal, or SetHealth is
        // ignored.
        Player& p = run.player();
        p.SetArmor(0);
        p.SetHealth(health);
        p.SetArmor(armor);
    }
    // Fetched anew on each call, so it still gives the right object after SnapshotRoundTrip has
    // swapped the player.
    Player& player() { return run.player(); }

    RoomRun run;
};

// SetHealth takes the wanted health and works out the hit from the drop. At 100/10 set to 70 the
// drop is 30: armor holds 10 and the other 20 come off health, giving 80. When armor holds the
// whole drop, health loses half of it, rounded down.
TEST_F(PlayerState, DamageGoesThroughArmor) {
    const struct {
        int health, armor, setTo;
        int newHealth, newArmor;
        const char* healthText;
        bool lowHealthLight, dead;
    } cases[] = {
        {100, 50, 80, 90, 30, "90", false, false},  // armor takes it all, health half
        {100, 10, 70, 80, 0, "80", false, false},   // what the armor could not hold comes off in full
        {100, 20, 80, 90, 0, "90", false, false},   // the armor just holds it: health loses half
        {100, 50, 99, 100, 49, "100", false, false},  // half of 1 is nothing
        {40, 20, 10, 30, 0, "30", true, false},     // 30 is low
        {100, 0, 60, 60, 0, "60", false, false},    // no armor: all of it
        {50, 0, 80, 80, 0, "80", false, false},     // a heal
        {50, 40, 120, 120, 40, "120", false, false},  // no upper limit here
        {10, 0, -5, 0, 0, "-5", true, true},        // the label shows the value before the clamp
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.health << "/" << c.armor << " set to " << c.setTo);
        // The dead column reads global state, so each row starts from a reset one.
        GameStatesManager::Reset();
        Set(c.health, c.armor);
        player().SetHealth(c.setTo);
        EXPECT_EQ(player().health(), c.newHealth);
        EXPECT_EQ(player().armor(), c.newArmor);
        EXPECT_EQ(run.hud().Health->text(), c.healthText);
        EXPECT_EQ(run.hud().Armor->text(), std::to_string(c.newArmor));
        EXPECT_EQ(run.hud().HealthEmptyLight->activeSelf(), c.lowHealthLight);
        EXPECT_EQ(GameStatesManager::CurrentState() == RoomRun::State(GameStateId::Dead), c.dead);
    }
}

// The second hit asks for a value below zero from zero health; the clamp has to hold again and the
// state has to stay Dead.
TEST_F(PlayerState, DeadPlayerHitAgainStaysAtZero) {
    Set(10, 0);
    player().SetHealth(-5);
    ASSERT_EQ(GameStatesManager::CurrentState(), RoomRun::State(GameStateId::Dead));
    player().SetHealth(-20);
    EXPECT_EQ(player().health(), 0);
    EXPECT_EQ(GameStatesManager::CurrentState(), RoomRun::State(GameStateId::Dead));
}

TEST_F(PlayerState, InvulnerabilityBlocksHealsAndDamageUntilItRunsOut) {
    Set(60, 10);
    player().ImmortalTime = 1;
    player().SetImmortal();
    EXPECT_TRUE(player().Immortal);
    // Were these let through, the player would end at 15 health with no armor: 200, then a drop of
    // 195, of which armor holds 10. Checking both numbers shows that neither the heal nor the hit
    // got in.
    player().SetHealth(200);
    player().SetHealth(5);
    EXPECT_EQ(player().health(), 60);
    EXPECT_EQ(player().armor(), 10);

    // 62 frames are just over the one second of ImmortalTime.
    run.Frames(62);
    EXPECT_FALSE(player().Immortal);
    player().SetHealth(80);
    EXPECT_EQ(player().health(), 80);
}

TEST_F(PlayerState, HurtSoundAtMostEveryHalfSecond) {
    player().SetHealth(90);  // armor takes it; one sound all the same
    EXPECT_EQ(run.ActiveSounds("Hurt"), 1);
    EXPECT_FALSE(player().canPlayHurtSound);
    run.Frames(18);
    player().SetHealth(80);  // 0.3 s later: quiet
    EXPECT_EQ(run.ActiveSounds("Hurt"), 1);
    run.Frames(18);
    player().SetHealth(70);  // 0.6 s after the first
    // Two because the first sound is still playing after 0.6 s; this counts sounds alive now, not
    // sounds started.
    EXPECT_EQ(run.ActiveSounds("Hurt"), 2);
}

// The seconds are rounded before they are split, so 59.5 reads 1:00 and not 0:60. Halves go to the
// even number: 0.5 gives 0 but 1.5 gives 2. Minutes run on past the hour.
TEST_F(PlayerState, PlayTimeText) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{0, "0:00"}, {9, "0:09"}, {59.5f, "1:00"}, {60.4f, "1:00"}, {125, "2:05"},
                 {0.5f, "0:00"}, {1.5f, "0:02"}, {3599.6f, "60:00"}};
    for (const auto& c : cases) {
        player().GameplayTime = c.seconds;
        EXPECT_EQ(player().GetPlayerTime(), c.text) << c.seconds;
    }
}

// The stretches are whole seconds, so the counts don't depend on where within a second the clock
// ticks.
TEST_F(PlayerState, TimeCountsWholeSecondsWhileInControl) {
    player().GameplayTime = 0;
    run.Frames(120);
    EXPECT_EQ(player().GameplayTime, 2);
    player().SetEnable(false);
    run.Frames(180);
    EXPECT_EQ(player().GameplayTime, 2);
    player().SetEnable(true);
    run.Frames(120);
    EXPECT_EQ(player().GameplayTime, 4);
}

TEST_F(PlayerState, WaitToEndWaitsForControlInFourSecondSteps) {
    GameState* end = RoomRun::State(GameStateId::End);
    player().SetEnable(false);
    player().WaitToEnd();
    // At 5 s the check at 4 s has already found the player out of control. Regaining control does
    // not end the level at once; it waits for the check at 8 s, which the last 62 frames pass.
    run.Frames(5 * 60);  // past the first boundary, still not in control
    EXPECT_NE(GameStatesManager::CurrentState(), end);
    player().SetEnable(true);
    run.Frames(2 * 60);  // 7 s: the next boundary is at 8
    EXPECT_NE(GameStatesManager::CurrentState(), end);
    run.Frames(62);
    EXPECT_EQ(GameStatesManager::CurrentState(), end);
}

TEST_F(PlayerState, SnapshotRoundTrip) {
    std::unique_ptr<Player>& made = run.root().player;
    made->DestroyPlayer();
    // The new Player is built before the assignment deletes the old one, so both exist for a
    // moment. The DI check below makes sure the new one is what gets resolved.
    made = std::make_unique<Player>();
    PlayerData in;
    in.health = 55;
    in.armor = 20;
    in.gameplayTime = 42;
    in.position = {1, 0.95f, -6};
    in.rotation = engine::Quat::Euler(0, 90, 0);
    in.difficulty = 2;
    in.selectedWeapon = 4;
    in.redKey = true;
    in.yellowKey = true;
    in.riffleStat = {true, "Unnamed", 7, 50};
    in.plasmaStat = {true, "Unnamed", 90, 100};
    made->CreatePlayer(in);
    EXPECT_EQ(DI::Resolve<Player>(), made.get());
    EXPECT_FALSE(player().Enable());
    // A player made from a snapshot starts out of control and has to be enabled by hand.
    player().SetEnable(true);
    run.Frames(1);

    const PlayerData out = player().GetPlayerData();
    EXPECT_EQ(out.health, 55);
    EXPECT_EQ(out.armor, 20);
    EXPECT_EQ(out.gameplayTime, 42);
    EXPECT_NEAR(out.position.x, 1, 1e-3f);
    EXPECT_NEAR(out.position.z, -6, 1e-3f);
    EXPECT_EQ(out.rotation, engine::Quat::Euler(0, 0, 1));  // a fixed facing, not the body's
    EXPECT_EQ(out.difficulty, 2);
    EXPECT_EQ(out.selectedWeapon, 4);
    EXPECT_TRUE(out.redKey);
    EXPECT_FALSE(out.blueKey);
    EXPECT_TRUE(out.yellowKey);
    EXPECT_TRUE(out.riffleStat.have);
    EXPECT_EQ(out.riffleStat.currentAmmo, 7);
    EXPECT_EQ(out.riffleStat.maxAmmo, 50);
    EXPECT_EQ(out.plasmaStat.currentAmmo, 90);
    EXPECT_FALSE(out.pistolStat.have);

    EXPECT_TRUE(run.hud().RedCard->activeSelf());
    EXPECT_FALSE(run.hud().BlueCard->activeSelf());
    EXPECT_TRUE(run.hud().YellowCard->activeSelf());
    EXPECT_EQ(run.hud().Health->text(), "55");
    // The stored yaw does reach the body, though GetPlayerData above reports its fixed facing.
    EXPECT_NEAR(run.body().eulerAngles().y, 90, 1e-2f);
}

TEST_F(PlayerState, EnableAndDisable) {
    std::vector<std::string> events;
    Player& p = player();
    p.OnEnable.Add(this, [&] { events.push_back("OnEnable"); });
    p.OnDisable.Add(this, [&] { events.push_back("OnDisable"); });
    PlayerExtension::Instance()->OnPlayerEnable.Add(this, [&] { events.push_back("OnPlayerEnable"); });
    PlayerExtension::Instance()->OnPlayerDisable.Add(this, [&] { events.push_back("OnPlayerDisable"); });
    PlayerHudPanel& hud = run.hud();

    p.SetEnable(false);
    EXPECT_FALSE(hud.gameObject().activeSelf());
    EXPECT_FALSE(p.Crosshire.SpawnedObject->activeSelf());

    // Changed while the player is disabled, so the checks below show that enabling is what applies
    // the field of view, clears the death setting and rewrites the counters. Monsters shows the
    // killed ones: 5 less 2 remaining is 3.
    Settings::Setting_Fov.SetValue(75);
    Settings::Setting_Death.SetValue(1);
    p.remainingMonsters = 2;
    p.levelMonstersAmount = 5;
    p.SetEnable(true);
    EXPECT_TRUE(hud.gameObject().activeSelf());
    EXPECT_TRUE(p.Crosshire.SpawnedObject->activeSelf());
    EXPECT_EQ(hud.transform().GetSiblingIndex(), 0u);
    EXPECT_EQ(engine::Camera::main()->fieldOfView, 75);
    EXPECT_EQ(Settings::Setting_Death.Value(), 0);
    EXPECT_EQ(hud.Monsters->text(), "3 / 5");
    EXPECT_EQ(hud.Secrets->text(), "0 / 0");
    // The player's own event comes before the shared PlayerExtension one, both ways.
    const std::vector<std::string> expected = {"OnDisable", "OnPlayerDisable", "OnEnable", "OnPlayerEnable"};
    EXPECT_EQ(events, expected);
}

// The layout editor covers play: the crosshair hides through both steps and
// comes back when the layout is done.
TEST_F(PlayerState, TheCrosshairHidesWhileTheLayoutEditorCoversPlay) {
    PlayerHudPanel& hud = run.hud();
    auto* sight = player().Crosshire.SpawnedObject->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(sight);
    EXPECT_EQ(sight->alpha(), 1);
    for (int step : {1, 2}) {
        hud.ControlSetupButton->Press();
        run.Frames(1);
        EXPECT_EQ(sight->alpha(), 0) << "wizard step " << step;
    }
    // The third press leaves the wizard, taking ControllStep back to 0.
    hud.ControlSetupButton->Press();
    run.Frames(1);
    EXPECT_EQ(hud.ControllStep, 0);
    EXPECT_EQ(sight->alpha(), 1);
}

TEST_F(PlayerState, DestroyTearsDown) {
    int removed = 0;
    player().OnPlayerRemoved.Add(this, [&] { ++removed; });
    // The Ref turns false once the body is destroyed, which lets the test check for it without
    // touching a dead object. The Player itself outlives its body and is still read below.
    engine::Ref<engine::GameObject> body = player().playerPrefab;
    player().GameplayTime = 5;
    player().DestroyPlayer();
    run.Frames(1);
    EXPECT_FALSE(body);
    EXPECT_FALSE(run.hud().gameObject().activeSelf());
    EXPECT_EQ(removed, 1);
    // A second and a half, long enough for a running clock to have ticked at least once.
    run.Frames(90);
    EXPECT_EQ(player().GameplayTime, 0);  // its clock stopped
}

TEST_F(PlayerState, WithoutTheHudTheSettersKeepTheirState) {
    run.root().PlayerHud.Destroy();
    run.Frames(1);
    // Drops whatever removing the HUD logged, so that Problems covers just the setters.
    run.log.Clear();
    player().SetArmor(0);
    player().SetHealth(40);
    player().SetArmor(150);
    player().SetBlueKey(true);
    EXPECT_EQ(player().health(), 40);
    EXPECT_EQ(player().armor(), 150);
    EXPECT_TRUE(player().BlueKey());
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

}  // namespace
