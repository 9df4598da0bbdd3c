// The test level played through by an input script: the player takes the
// red key, walks through the red door, presses the switch, finds the secret
// and leaves by the exit. Between the legs the body is put at the start of
// the next one, as a teleport would; the walking and the use key are the
// script's.

#include "world_run.h"

#include "culling/culling_manager.h"
#include "persistence/unit_editor.h"
#include "world/door_item.h"
#include "world/switch.h"

namespace {

using worldtest::WorldRun;

constexpr const char* kScript =
    "12 key_down W\n60 key_up W\n"     // onto the red key
    "72 key_down W\n300 key_up W\n"    // through the red door into the annex
    "315 key_tap R\n"                  // the switch
    "332 key_down W\n380 key_up W\n"   // into the secret nook
    "402 key_down W\n560 key_up W\n";  // through the exit door onto the exit

struct Walkthrough : WorldRun {
    Walkthrough() : WorldRun(kScript) {}
    // Places the body facing `yaw` (0 is +z, 90 is +x) and plays the script up to `frame`.
    void Leg(engine::Vec3 from, float yaw, int frame) {
        run.body().SetPosition(from);
        run.body().SetRotation(engine::Quat::Euler(0, yaw, 0));
        run.Frames(frame - played_);
        played_ = frame;
    }
    const std::string& StateOf(int id) { return UnitEditor::FindById(id)->State; }
    int played_ = 10;
};

TEST_F(Walkthrough, KeyDoorSwitchSecretExit) {
    Leg({-3, 0.95f, 1.5f}, 0, 70);
    EXPECT_TRUE(player().RedKey());

    Leg({5.5f, 0.95f, 0}, 90, 310);
    EXPECT_GT(run.body().position().x, 12.5f) << "through the red door";
    EXPECT_NE(StateOf(200), "Open") << "it closes behind the player";
    EXPECT_EQ(CullingManager::Instance()->GetEnabledGroups(), std::vector<std::string>{"annex"});

    Leg({14.5f, 0.95f, 3.5f}, 0, 330);
    EXPECT_EQ(StateOf(202), "Enable");
    EXPECT_EQ(StateOf(201), "Opening");

    Leg({-8.5f, 0.95f, 6}, 0, 400);
    EXPECT_EQ(player().remainingSecrets, 0);

    Leg({16, 0.95f, 0}, 90, 560);
    EXPECT_EQ(GameStatesManager::CurrentState(), GameStatesManager::State(GameStateId::Win));
    EXPECT_FALSE(player().RedKey()) << "the keys stay in the level";
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

}  // namespace
