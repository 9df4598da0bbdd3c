// The movement controller on the real body in the test room, driven by
// input scripts as a player's fingers, keys, mouse and controller drive it.
// The player starts at (0, 0.92, -9) facing +z with open floor ahead.

#include "room_run.h"
#include "platform/physics/collider.h"
#include "platform/scene/project_settings.h"

#include <fmt/format.h>

#include <cmath>

using engine::Vec3;
using testroom::RoomRun;

namespace {

// The HUD at 1280 × 720: the movement stick's area on the left, its ring
// 100 pixels in radius; the look pad on the right; the jump button.
constexpr float kStickX = 300, kStickY = 400, kStickRadius = 100;
constexpr float kPadX = 900, kPadY = 360;
constexpr float kJumpX = 960, kJumpY = 620;

// A finger that lands on the stick at `frame` and pushes it by `x`, `y` (-1..1, y forward) a frame later.
std::string Stick(int frame, float x, float y) {
    return fmt::format("{} touch_down 0 {} {}\n{} touch_move 0 {} {}\n", frame, kStickX, kStickY, frame + 1,
                       kStickX + x * kStickRadius, kStickY - y * kStickRadius);
}

float HorizontalSpeed(Vec3 v) { return std::hypot(v.x, v.z); }

// Frames of the run in which the controller took off.
int CountTakeoffs(RoomRun& run, int frames) {
    int takeoffs = 0;
    for (int i = 0; i < frames; ++i) {
        run.Frames(1);
        if (run.controller().playerVelocity.y == run.controller().jumpSpeed) ++takeoffs;
    }
    return takeoffs;
}

// --- on the ground --------------------------------------------------------------

TEST(Movement, GroundSpeedSettlesWhereAccelerationMeetsFriction) {
    // Friction takes 60 dt of speed a frame and acceleration adds up to
    // 98 dt × deflection, so below about 61 % the speed stays at one frame's worth.
    const struct {
        float deflection, speed;
    } cases[] = {{1, 7}, {0.65f, 4.55f}, {0.6f, 0.98f}, {0.5f, 49.0f / 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deflection);
        RoomRun run(Stick(5, 0, c.deflection));
        run.Frames(130);
        GMSPlayer& g = run.controller();
        EXPECT_NEAR(HorizontalSpeed(g.playerVelocity), c.speed, 1e-3f);
        EXPECT_NEAR(g.playerVelocity.x, 0, 1e-4f);  // straight ahead
        const float z = run.body().position().z;
        run.Frames(1);
        EXPECT_NEAR(run.body().position().z - z, c.speed / 60, 1e-3f);
    }
}

TEST(Movement, KeysWalkAtFullSpeedAndStepAudiblyLikeTheStick) {
    const struct {
        const char* what;
        std::string script;
        bool steps;
    } cases[] = {{"keys", "5-200 key_down D\n", true}, {"stick", Stick(5, 1, 0), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoomRun run(c.script);
        int framesWithSteps = 0;
        for (int i = 0; i < 90; ++i) run.Frames(1), framesWithSteps += run.ActiveSounds("Step") > 0;
        EXPECT_NEAR(run.controller().playerVelocity.x, 7, 1e-3f);
        // A step every 0.3 s, each heard for 0.5 s.
        if (c.steps) EXPECT_GT(framesWithSteps, 75);
        else EXPECT_EQ(framesWithSteps, 0);
    }
}

// --- in the air -----------------------------------------------------------------

TEST(Movement, AirStickCountsOnlyNearFullDeflectionAndALetGoStickCoasts) {
    // 2 dt × 4.9 a frame toward the wished speed, for the 26 frames pushed
    const float pushed = 4.9f * 2 / 60 * 26;
    const std::string jump = "10 key_tap LeftShift\n";
    const struct {
        const char* what;
        std::string script;
        int frames;
        float speed;  // forward, at the end
    } cases[] = {
        {"standing, jump, stick at 0.5", jump + Stick(12, 0, 0.5f), 40, 0},
        {"standing, jump, stick at 0.9", jump + Stick(12, 0, 0.9f), 40, 0},
        {"standing, jump, stick at 0.95", jump + Stick(12, 0, 0.95f), 40, pushed},
        {"standing, jump, full stick", jump + Stick(12, 0, 1), 40, pushed},
        {"running, jump, let go: nothing slows it", "5 key_down W\n90 key_tap LeftShift\n92 key_up W\n", 125, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoomRun run(c.script);
        run.Frames(c.frames);
        GMSPlayer& g = run.controller();
        ASSERT_FALSE(g._controller->isGrounded());
        EXPECT_NEAR(g.playerVelocity.z, c.speed, 0.05f);
        EXPECT_EQ(g.playerVelocity.x, 0);
    }
}

TEST(Movement, SideStrafeInTheAirIsQuickButCappedAtOne) {
    RoomRun run("10 key_tap LeftShift\n" + Stick(12, 1, 0));
    run.Frames(16);
    GMSPlayer& g = run.controller();
    EXPECT_NEAR(g.playerVelocity.x, 1, 1e-4f);  // 50 dt a frame: there in two frames
    run.Frames(20);
    EXPECT_NEAR(g.playerVelocity.x, 1, 1e-4f);
    EXPECT_NEAR(g.playerVelocity.z, 0, 1e-4f);
}

TEST(Movement, AirControlTurnsTheVelocityKeepingItsLength) {
    // Run forward, jump, turn 45 degrees right in the air and keep pushing forward.
    const std::string script = "5-200 key_down W\n60 key_tap LeftShift\n62 mouse_delta 204.545 0\n";
    auto heading = [](Vec3 v) { return std::atan2(v.x, v.z) * engine::kRad2Deg; };

    {
        RoomRun run(script);
        run.Frames(100);
        GMSPlayer& g = run.controller();
        ASSERT_FALSE(g._controller->isGrounded());
        EXPECT_NEAR(run.body().eulerAngles().y, 45, 1e-2f);
        EXPECT_GT(heading(g.playerVelocity), 10);
        EXPECT_LT(heading(g.playerVelocity), 45);
        EXPECT_NEAR(HorizontalSpeed(g.playerVelocity), 7, 1e-3f);
    }
    {
        RoomRun run(script);
        run.Frames(1);
        run.controller().airControl = 0;
        run.Frames(99);
        EXPECT_NEAR(heading(run.controller().playerVelocity), 0, 1e-3f);
    }
}

// --- jumping --------------------------------------------------------------------

TEST(Movement, JumpQueue) {
    // A jump lasts 48 frames; the first one leaves the ground at frame 10.
    const struct {
        const char* what;
        std::string script;
        int takeoffs;
    } cases[] = {
        {"pressed in the air and held: jumps again on landing", "10 key_tap LeftShift\n30 key_down LeftShift\n150 key_up LeftShift\n", 2},
        {"released before landing: no second jump", "10 key_tap LeftShift\n30 key_down LeftShift\n40 key_up LeftShift\n", 1},
        {"held from the ground: no repeat", "10 key_down LeftShift\n150 key_up LeftShift\n", 1},
        {"the HUD button, pressed in the air and held",
         fmt::format("10 key_tap LeftShift\n30 touch_down 1 {} {}\n150 touch_up 1\n", kJumpX, kJumpY), 2},
        {"the controller's A", "10 button_tap A\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoomRun run(c.script);
        EXPECT_EQ(CountTakeoffs(run, 160), c.takeoffs);
    }
}

TEST(Movement, QueuedJumpLeavesOnTheFirstFrameOnTheGround) {
    RoomRun run("10 key_tap LeftShift\n30 key_down LeftShift\n");
    run.Frames(12);
    GMSPlayer& g = run.controller();
    int landed = -1, takeoff = -1;
    for (int frame = 12; frame < 80 && takeoff < 0; ++frame) {
        run.Frames(1);
        if (landed < 0 && g._controller->isGrounded()) landed = frame;
        if (g.playerVelocity.y == g.jumpSpeed) takeoff = frame;
    }
    ASSERT_GT(landed, 0);
    EXPECT_EQ(takeoff, landed + 1);
}

TEST(Movement, LowCeilingBlocksTheJump) {
    RoomRun run("20 key_tap LeftShift\n40 key_tap LeftShift\n");
    run.Frames(1);
    run.body().SetPosition({-8, 0.95f, 5});  // in the tunnel, 0.2 below its ceiling
    EXPECT_EQ(CountTakeoffs(run, 70), 0);
    EXPECT_NEAR(run.body().position().y, 0.92f, 0.01f);
    EXPECT_EQ(run.log.Count(">> layer hit GMS 13"), 1u);  // as the head came under it, not each frame
}

TEST(Movement, LandingSoundsAfterAJumpButNotAfterAStepOffALedge) {
    {
        RoomRun run("10 key_tap LeftShift\n");
        run.Frames(12);
        EXPECT_EQ(run.ActiveSounds("Jump"), 1);
        run.Frames(60);
        EXPECT_EQ(run.ActiveSounds("Fall"), 1);
    }
    {
        RoomRun run("5-200 key_down W\n");
        run.Frames(1);
        run.body().SetPositionAndRotation({6, 2.15f, 1.6f}, engine::Quat::Euler(0, 180, 0));
        run.Frames(90);
        EXPECT_LT(run.body().position().y, 1);  // walked off and down onto the floor
        EXPECT_EQ(run.ActiveSounds("Fall"), 0);
    }
}

// --- looking --------------------------------------------------------------------

TEST(Movement, LookInputTurnsAndPitches) {
    // 10 pixels of drag turn 10 × 11 × 0.02 degrees at the default sensitivity.
    const float k = 11 * 0.02f;
    const float stick = 800.0f / 60 * k;  // a full right-stick frame
    const struct {
        const char* what;
        std::string script;
        bool invertX, invertY;
        float yaw, pitch;  // the change; negative pitch looks up
    } cases[] = {
        {"pad drag up", fmt::format("10 touch_down 1 {0} {1}\n11 touch_move 1 {0} {2}\n", kPadX, kPadY, kPadY - 10), false, false, 0, -10 * k},
        {"pad drag up, inverted", fmt::format("10 touch_down 1 {0} {1}\n11 touch_move 1 {0} {2}\n", kPadX, kPadY, kPadY - 10), false, true, 0, 10 * k},
        {"pad drag right", fmt::format("10 touch_down 1 {0} {1}\n11 touch_move 1 {2} {1}\n", kPadX, kPadY, kPadX + 10), false, false, 10 * k, 0},
        {"pad drag right, inverted", fmt::format("10 touch_down 1 {0} {1}\n11 touch_move 1 {2} {1}\n", kPadX, kPadY, kPadX + 10), true, false, -10 * k, 0},
        {"mouse up", "11 mouse_delta 0 -10\n", false, false, 0, -10 * k},
        {"mouse right, inverted", "11 mouse_delta 10 0\n", true, true, -10 * k, 0},
        {"right stick up", "11 stick Right 0 1\n12 stick Right 0 0\n", false, false, 0, -stick},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoomRun run(c.script);
        Settings::Setting_InvertMouseX.SetValue(c.invertX);
        Settings::Setting_InvertMouseY.SetValue(c.invertY);
        run.Frames(20);
        GMSPlayer& g = run.controller();
        const Vec3 view = g.playerView->transform().eulerAngles();
        EXPECT_NEAR(g.rotX, c.pitch, 1e-3f);
        EXPECT_NEAR(g.rotY, c.yaw, 1e-3f);
        EXPECT_NEAR(view.x > 180 ? view.x - 360 : view.x, c.pitch, 1e-2f);
        const float yaw = run.body().eulerAngles().y;
        EXPECT_NEAR(yaw > 180 ? yaw - 360 : yaw, c.yaw, 1e-2f);
    }
}

TEST(Movement, PitchStopsNearTheVerticalAndInputStaysClamped) {
    // Drag up 50 pixels a frame: 11 degrees a frame.
    std::string script = fmt::format("10 touch_down 1 {} 700\n", kPadX);
    for (int i = 1; i <= 12; ++i) script += fmt::format("{} touch_move 1 {} {}\n", 10 + i, kPadX, 700 - 50 * i);
    script += fmt::format("30 touch_move 1 {} {}\n", kPadX, 700 - 50 * 12 + 50);  // and back down once
    for (bool invert : {false, true}) {
        SCOPED_TRACE(invert ? "inverted" : "normal");
        const float sign = invert ? -1 : 1;
        RoomRun run(script);
        Settings::Setting_InvertMouseY.SetValue(invert);
        run.Frames(28);
        GMSPlayer& g = run.controller();
        auto pitch = [&] {
            float x = g.playerView->transform().eulerAngles().x;
            return x > 180 ? x - 360 : x;
        };
        EXPECT_EQ(g.rotX, -90 * sign);
        EXPECT_NEAR(pitch(), -77 * sign, 1e-2f);  // seven steps; the eighth passed 80 and stopped it
        run.Frames(5);
        EXPECT_NEAR(g.rotX, -79 * sign, 1e-3f);
        EXPECT_NEAR(pitch(), -66 * sign, 1e-2f);
    }
}

TEST(Movement, TabLetsTheMouseGoForTheHud) {
    RoomRun run("10 key_tap Tab\n12 mouse_delta 50 0\n20 key_tap Tab\n22 mouse_delta 50 0\n");
    run.Frames(15);
    EXPECT_FALSE(engine::Input::Main().RelativeMouseMode());
    run.Frames(10);
    EXPECT_TRUE(engine::Input::Main().RelativeMouseMode());
    EXPECT_NEAR(run.controller().rotY, 50 * 11 * 0.02f, 1e-3f);  // only the second move turned
}

// --- controller -------------------------------------------------------------------

TEST(Movement, ControllerStickWalks) {
    RoomRun run("5 stick Left 0 1\n");
    run.Frames(60);
    EXPECT_NEAR(run.controller().playerVelocity.z, 7, 1e-3f);
}

// --- auto-aim ---------------------------------------------------------------------

TEST(Movement, AutoAimLocksOntoAimCollidersNotBehindLevelGeometry) {
    const struct {
        const char* what;
        const char* coverLayer;  // between the player and the target; null for none
        bool locked;
    } cases[] = {{"in the open", nullptr, true}, {"behind a wall", "Env", false}, {"behind a crate", "Default", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoomRun run;
        run.Frames(1);
        auto box = [&](const char* name, Vec3 at, Vec3 size) {
            engine::GameObject* go = run.world().CreateObject(name);
            go->transform().SetPosition(at);
            go->AddComponent<engine::BoxCollider>()->SetSize(size);
            return go;
        };
        engine::GameObject* target = box("Target", {0.25f, 1.52f, -3}, {1, 1, 1});
        target->SetTag("Aim");
        if (c.coverLayer) box("Cover", {0, 1.52f, -6}, {1, 1, 0.2f})->SetLayer(engine::Layers::NameToLayer(c.coverLayer));
        run.Frames(60);
        EXPECT_EQ(run.root().Target == target, c.locked);
        const float yaw = run.body().eulerAngles().y;
        if (c.locked) EXPECT_GT(yaw, 0.5f);  // pulled toward the target's centre
        else EXPECT_EQ(yaw, 0);
    }
}

TEST(Movement, FKeyDropsTheTarget) {
    RoomRun run("30 key_tap F\n");
    run.Frames(1);
    Settings::Setting_AutoAim.SetValue(false);  // no search: only F clears it
    engine::GameObject* target = run.world().CreateObject("Target");
    run.root().Target = target;
    run.Frames(20);
    EXPECT_EQ(run.root().Target, target);
    run.Frames(20);
    EXPECT_FALSE(run.root().Target);
}

}  // namespace
