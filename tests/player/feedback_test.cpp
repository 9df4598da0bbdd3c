// The damage feedback on screen (the hit-direction arrow, the blood
// overlay), and the player's controls while out of control.

#include "room_run.h"
#include "persistence/settings.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"
#include "player/blood_damage_panel.h"
#include "player/damage_direction_indicator.h"
#include "weapons/weapon_manager.h"

#include <cmath>

using engine::Vec3;
using testroom::RoomRun;

namespace {

struct Feedback : ::testing::Test {
    Feedback() { run.Frames(2); }
    Player& player() { return run.player(); }
    DamageDirectionIndicator& arrow() { return *player().DamageIndicator.Get(); }
    // The arrow's turn in the screen plane, degrees in [0, 360).
    float ArrowAngle() { return arrow().Indicator->transform().rotation().EulerAngles().z; }
    // An attacker standing `at` from the camera.
    engine::GameObject& AttackerAt(Vec3 offset) {
        engine::GameObject* go = run.world().CreateObject("Attacker");
        go->transform().SetPosition(engine::Camera::main()->transform().position() + offset);
        return *go;
    }
    RoomRun run;
};

TEST_F(Feedback, TheArrowPointsAtAttackersOnAllFourSides) {
    // The player faces +z; the arrow's rest points up the screen.
    const struct {
        Vec3 offset;
        float angle;
    } cases[] = {
        {{0, 0, 5}, 0},     // ahead: up
        {{5, 0, 0}, 270},   // to the right: turned clockwise
        {{0, 0, -5}, 180},  // behind: down
        {{-5, 0, 0}, 90},   // to the left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.offset.x << ", " << c.offset.z);
        arrow().ShowDamage(AttackerAt(c.offset));
        run.Frames(1);
        const float diff = std::fmod(ArrowAngle() - c.angle + 540, 360) - 180;
        EXPECT_NEAR(diff, 0, 1);
        EXPECT_GT(arrow().CanvasGr->alpha(), 0.9f);
    }
}

TEST_F(Feedback, TheArrowFadesAndANewHitRestartsItTowardTheNewAttacker) {
    arrow().ShowDamage(AttackerAt({0, 0, 5}));
    run.Frames(90);  // 1.5 of its 2 seconds
    EXPECT_LT(arrow().CanvasGr->alpha(), 0.5f);
    arrow().ShowDamage(AttackerAt({0, 0, -5}));
    EXPECT_EQ(arrow().CanvasGr->alpha(), 1);
    run.Frames(1);
    EXPECT_NEAR(ArrowAngle(), 180, 1);
    run.Frames(125);
    EXPECT_EQ(arrow().CanvasGr->alpha(), 0);
    EXPECT_FALSE(arrow().Enable);
}

TEST_F(Feedback, TheBloodOverlayFlashesOnLostHealthAndOnLostArmor) {
    for (bool armor : {false, true}) {
        SCOPED_TRACE(armor ? "armor" : "health");
        if (armor) player().SetArmor(player().armor() - 10);
        else {
            player().SetArmor(0);
            player().SetHealth(player().health() - 10);
        }
        engine::GameObject* overlay = player().BloodDamage.SpawnedObject.get();
        ASSERT_TRUE(overlay);
        EXPECT_TRUE(overlay->activeSelf());
        EXPECT_EQ(overlay->GetComponent<engine::CanvasGroup>()->alpha(), 1);
        run.Frames(55);  // 0.8 s: faded and put away until the next hit
        EXPECT_FALSE(overlay->activeSelf());
        player().SetArmor(50);
    }
}

TEST_F(Feedback, AHealShowsNoBlood) {
    player().SetHealth(player().health() + 10);
    EXPECT_FALSE(player().BloodDamage.SpawnedObject);
}

TEST(OutOfControl, KeysAndTheControllerNeitherWalkNorJump) {
    RoomRun run("3-60 key_down W\n10 key_tap LeftShift\n");
    run.Frames(2);
    run.player().SetEnable(false);
    const Vec3 start = run.body().position();
    run.Frames(60);
    const Vec3 moved = run.body().position() - start;
    EXPECT_NEAR(std::hypot(moved.x, moved.z), 0, 0.01f);  // settling on the floor is all
    EXPECT_LE(moved.y, 0.01f);  // no jump
}

TEST(OutOfControl, AutoFireSwitchedOffStopsTheGun) {
    RoomRun run;
    run.Frames(2);
    Settings::Setting_AutoFire.SetValue(1);
    run.player().weaponManager->AutoAim = true;  // an enemy was under the crosshair
    Settings::Setting_AutoFire.SetValue(0);
    run.Frames(1);
    EXPECT_FALSE(run.player().weaponManager->AutoAim);
}

}  // namespace
