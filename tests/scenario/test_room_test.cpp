// The test room played whole: its step, ramp, ledge and low ceiling walked
// by input scripts through the engine runtime, and the real executable
// picturing it.

#include "../app/app_run.h"
#include "../player/room_run.h"

#include <stb_image.h>

#include <fmt/format.h>

using engine::Vec3;
using testroom::RoomRun;

namespace {

TEST(TestRoomWalk, StepRampLedgeAndLowCeiling) {
    // The player is put at `start` facing +z on frame 1 and walks forward from frame 2.
    const struct {
        const char* what;
        Vec3 start;
        std::string extra;  // more input
        int frames;
        float y;            // where the body's centre ends up: 0.92 stands on the floor
        float zMin, zMax;
    } cases[] = {
        {"onto the 0.3 step", {-4, 0.95f, -7}, "", 40, 0.92f + 0.3f, -4.5f, -1.5f},
        {"up the ramp onto the ledge", {3.5f, 0.95f, -7}, "", 110, 0.92f + 1.2f, 1, 7},
        {"stopped by the ledge's face", {7.5f, 0.95f, -2}, "", 60, 0.92f, 0.57f, 0.59f},
        {"jumping onto the ledge", {7.5f, 0.95f, -2}, "20 key_tap LeftShift\n", 60, 0.92f + 1.2f, 1, 7},
        {"through the tunnel under the low ceiling", {-8, 0.95f, 0.5f}, "", 100, 0.92f, 10.5f, 11.6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoomRun run("2-400 key_down W\n" + c.extra);
        run.Frames(1);
        run.body().SetPosition(c.start);
        run.Frames(c.frames);
        const Vec3 p = run.body().position();
        EXPECT_NEAR(p.y, c.y, 0.03f);
        EXPECT_GE(p.z, c.zMin);
        EXPECT_LE(p.z, c.zMax);
        EXPECT_NEAR(p.x, c.start.x, 0.01f);  // nothing pushed it sideways
        EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
    }
}

TEST(TestRoomWalk, ScriptedTouchPlay) {
    // Push the stick forward, look right with the pad, jump with the HUD button.
    const std::string script =
        "5 touch_down 0 300 400\n6 touch_move 0 300 300\n"
        "10 touch_down 1 900 360\n11 touch_move 1 960 360\n12 touch_up 1\n"
        "30 touch_down 2 960 620\n31 touch_up 2\n";
    RoomRun run(script);
    run.Frames(32);
    GMSPlayer& g = run.controller();
    EXPECT_NEAR(run.body().eulerAngles().y, 60 * 11 * 0.02f, 1e-2f);
    EXPECT_GT(run.body().position().y, 1.0f);  // in the air
    EXPECT_NEAR(std::hypot(g.playerVelocity.x, g.playerVelocity.z), 7, 0.05f);
    run.Frames(60);
    EXPECT_TRUE(g._controller->isGrounded());
    EXPECT_EQ(run.player().health(), 100);
}

// The executable run as a player would start it, with a screenshot; the
// picture must show the sky, the orange step and the HUD.
TEST(TestRoomPicture, ShooterDrawsTheRoomAndTheHud) {
    const fs::path dir = FreshDir("test-room-picture");
    const fs::path shot = dir / "test-room.png";
    fs::create_directories(dir);
    Result r = Shooter(fmt::format("--headless --scene TestRoom --frames 20 --width 640 --height 360 "
                                   "--screenshot {} --data-dir {}",
                                   shot.string(), (dir / "data").string()));
    ASSERT_EQ(r.code, 0) << r.output;

    int w = 0, h = 0, channels = 0;
    stbi_uc* px = stbi_load(shot.string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(px, nullptr) << r.output;
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 360);
    auto at = [&](int x, int y) {
        const stbi_uc* p = px + (y * w + x) * 3;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    auto brightest = [&](int x0, int y0, int x1, int y1) {
        int best = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const auto c = at(x, y);
                best = std::max(best, c[0] + c[1] + c[2]);
            }
        }
        return best;
    };
    const auto sky = at(320, 20);
    EXPECT_GT(sky[2], sky[0] + 40) << "sky";
    const auto step = at(175, 220);
    EXPECT_GT(step[0], 180) << "step";
    EXPECT_LT(step[2], 90) << "step";
    const auto fire = at(575, 300);
    EXPECT_GT(fire[0], fire[1] + 60) << "fire button";
    EXPECT_GT(brightest(20, 25, 78, 48), 3 * 200) << "the health counter's digits, top left";
    stbi_image_free(px);
}

}  // namespace
