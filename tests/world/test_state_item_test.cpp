// The test unit that walks a line between the origin and (0, 0, 20).

#include "world_run.h"
#include "world/test_state_item.h"

namespace {

class TestUnit : public worldtest::WorldRun {
protected:
    TestUnit() { unit = run.world().CreateObject("Walker")->AddComponent<TestState_Item>(); }
    float Z() { return unit->transform().position().z; }
    TestState_Item* unit;
};

TEST_F(TestUnit, LeftWalksOutRightWalksBackAndSoOn) {
    unit->transform().SetPosition({5, 1, 5});
    unit->SetState("Left");
    EXPECT_EQ(unit->transform().position(), engine::Vec3(0, 0, 0));
    run.Frames(60);
    EXPECT_GT(Z(), 10);
    run.Frames(61);  // just past 2 s
    EXPECT_EQ(unit->State, "Right");
    EXPECT_NEAR(Z(), 20, 1);
    run.Frames(122);  // the way back, begun the frame after the way out ended
    EXPECT_EQ(unit->State, "Left");
    EXPECT_NEAR(Z(), 0, 1);
    unit->SetState("Idle");  // any other state is only kept
    EXPECT_EQ(unit->State, "Idle");
}

TEST_F(TestUnit, ItStandsStillWhileThePlayerIsOutOfControl) {
    unit->SetState("Left");
    run.Frames(30);
    player().SetEnable(false);
    const float z = Z();
    run.Frames(120);
    EXPECT_EQ(Z(), z);
    EXPECT_EQ(unit->State, "Left");
    player().SetEnable(true);
    run.Frames(100);
    EXPECT_EQ(unit->State, "Right");
}

}  // namespace
