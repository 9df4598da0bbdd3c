// Playing by keyboard, controller and phone in the test room: the app
// leaving the screen and the HUD's menu button, the gyroscope, the controller's
// buttons and rumble, and the HUD following the player's state.

#include "menus/main_menu_container.h"
#include "platform/input/input.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"
#include "../../scenario/test_room_run.h"

#include <cmath>

using testroom::TestRoomRun;

namespace {

float Yaw(TestRoomRun& run) { return run.body().eulerAngles().y; }

// The shorter way round the circle, in degrees and without a sign: 350 and 10 differ by 340, which
// gives 20. Turns that cross zero therefore compare correctly, but the direction of a turn is not
// tested.
float AngleBetween(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

TEST(PlayControls, TheAppLeavingTheScreenOpensTheInGameMenu) {
    TestRoomRun run("10 app_background\n40 app_foreground\n");
    // Stops one frame short of the app leaving the screen, to show that the player was in control
    // until then.
    run.Frames(9);
    ASSERT_TRUE(run.player().Enable());
    run.Frames(2);
    EXPECT_FALSE(run.player().Enable()) << "paused: out of control";
    EXPECT_TRUE(MainMenuContainer::IsMenuOpen());
    // This reaches frame 51, well past the return on frame 40.
    run.Frames(40);
    EXPECT_FALSE(run.player().Enable()) << "coming back keeps the menu up until the player closes it";
}

TEST(PlayControls, TheHudMenuButtonOpensTheInGameMenu) {
    TestRoomRun run;
    run.Frames(2);
    run.hud().MenuButton->Press();
    run.Frames(1);
    EXPECT_FALSE(run.player().Enable());
    EXPECT_TRUE(MainMenuContainer::IsMenuOpen());
}

TEST(PlayControls, TheGyroscopeTurnsTheViewOnlyWithItsSettingOn) {
    // A turn of 0.5 radians a second to the left for one second.
    const std::string script = "10-69 gyro 0 0.5 0\n70 gyro 0 0 0\n";
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        TestRoomRun run(script);
        // The setting is written after the run is built but before the first gyro sample on frame
        // 10, so the whole turn is made under it.
        Settings::Setting_GyroscopeActive.SetValue(on);
        run.Frames(5);
        const float before = Yaw(run);
        run.Frames(80);
        const float turned = AngleBetween(Yaw(run), before);
        if (on) {
            // Sixty frames of samples make the one second, so 0.5 radians is expected, about 28.6
            // degrees.
            EXPECT_NEAR(turned, 0.5f * 180 / 3.14159265f, 1.0f) << "as far as the phone turned";
        } else {
            EXPECT_LT(turned, 1e-3f);
        }
    }
}

TEST(PlayControls, TheGyroscopeFollowsItsSensitivity) {
    TestRoomRun run("10-39 gyro 0 -0.5 0\n40 gyro 0 0 0\n");
    Settings::Setting_GyroscopeSensY.SetValue(50);  // twice the phone's turn
    run.Frames(5);
    const float before = Yaw(run);
    run.Frames(45);
    // Thirty frames are half a second, so the phone turns 0.25 radians, about 14.3 degrees, and
    // the view twice that, about 28.6.
    EXPECT_NEAR(AngleBetween(Yaw(run), before), 2 * 0.25f * 180 / 3.14159265f, 1.0f);
}

TEST(PlayControls, TheControllerWalksFiresAndSwitchesWeapons) {
    TestRoomRun run(
        "10 controller_add 0 pad\n"
        "12-40 stick Left 0 1\n"
        "41 stick Left 0 0\n"
        "50-52 trigger Right 1\n"
        "53 trigger Right 0\n");
    // Thirty frames in, the stick is still pushed (frames 12 to 40), so speed and sway are read in
    // mid-walk.
    run.Frames(30);
    EXPECT_GT(run.controller().playerVelocity.Length(), 5) << "the left stick walks";
    EXPECT_EQ(run.player().weaponManager->sway, Weapons::WeaponManager::SwayType::Proceed) << "and sways the gun";
    run.Frames(20);
    const int before = run.player().weaponManager->currentWeapon()->currentAmmo;
    run.Frames(10);
    // The trigger is held for three frames, yet one round is spent: holding it that briefly must
    // not fire once per frame.
    EXPECT_EQ(run.player().weaponManager->currentWeapon()->currentAmmo, before - 1) << "the right trigger fires";
}

// The same sway state as with the stick, reached from the keyboard; W is still down when it is
// read.
TEST(PlayControls, WalkingByTheKeysSwaysTheWeapon) {
    TestRoomRun run("10-60 key_down W\n");
    run.Frames(40);
    EXPECT_EQ(run.player().weaponManager->sway, Weapons::WeaponManager::SwayType::Proceed);
}

TEST(PlayControls, DamageShakesAControllerAndNothingElse) {
    TestRoomRun run("5 controller_add 0 pad\n");
    run.Frames(10);
    engine::Input& input = engine::Input::Main();
    (void)input.TakeRumble();
    run.player().SetHealth(run.player().health() - 10);
    // Taking the rumble also has to empty it: the check after the heal relies on this request
    // being gone, as the draining call before the damage relies on it for older ones. No frame
    // runs in between, so the request comes from the health change itself.
    const auto rumble = input.TakeRumble();
    ASSERT_TRUE(rumble.has_value());
    EXPECT_GT(rumble->strength, 0);
    run.player().SetHealth(run.player().health() + 10);
    EXPECT_FALSE(input.TakeRumble().has_value()) << "a heal does not shake";
}

TEST(PlayControls, KeyCardsAndWarningsFollowThePlayer) {
    TestRoomRun run;
    run.Frames(2);
    Player& p = run.player();
    PlayerHudPanel& hud = run.hud();
    // Each row pairs a setter with its card through member pointers, so one loop can switch all
    // three on and off. The cards are read straight after the setter, without a frame in between.
    const struct {
        void (Player::*set)(bool);
        engine::Ref<engine::GameObject> PlayerHudPanel::*card;
    } keys[] = {{&Player::SetRedKey, &PlayerHudPanel::RedCard},
                {&Player::SetBlueKey, &PlayerHudPanel::BlueCard},
                {&Player::SetYellowKey, &PlayerHudPanel::YellowCard}};
    for (const auto& k : keys) {
        (p.*k.set)(true);
        EXPECT_TRUE((hud.*k.card)->activeInHierarchy());
        (p.*k.set)(false);
        EXPECT_FALSE((hud.*k.card)->activeInHierarchy());
    }
    p.SetArmor(0);
    // The limit is inclusive: 30 lights the warning and 31 does not. The last value shows that the
    // light goes out again after recovery.
    for (auto [health, low] : {std::pair{31, false}, {30, true}, {20, true}, {50, false}}) {
        p.SetHealth(health);
        EXPECT_EQ(hud.HealthEmptyLight->activeInHierarchy(), low) << health;
    }
    Weapon& gun = *p.weaponManager->currentWeapon();
    // Here the edge lies between 6 and 5, and an empty gun still counts as low.
    for (auto [ammo, low] : {std::pair{6, false}, {5, true}, {0, true}, {30, false}}) {
        gun.currentAmmo = ammo;
        // The count is written straight into the weapon, and this call brings the HUD's number and
        // warning light up to date with it before they are read.
        p.weaponManager->UpdateAmmo();
        EXPECT_EQ(hud.AmmoEmptyLight->activeInHierarchy(), low) << ammo;
        EXPECT_EQ(hud.Ammo->text(), std::to_string(ammo));
    }
}

}  // namespace
