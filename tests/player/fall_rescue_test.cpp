// The net under the level: the real body in the test room walks off a
// ledge built beside it over nothing and is put back on the ledge; a
// damage volume on the way keeps its ground from counting as safe; a ledge
// gone from under it sends it back to the room; a body held by a menu
// hangs where it is.

#include "room_run.h"
#include "monsters/damage_trigger.h"
#include "platform/physics/collider.h"

#include <fmt/format.h>

#include <string>

using engine::Vec3;
using testroom::RoomRun;

namespace {

// A 4 × 4 ledge with its top at 0, east of the room, nothing under it.
constexpr float kLedgeX = 40, kLedgeEdge = 42;

engine::GameObject& BuildLedge(engine::World& world) {
    engine::GameObject* ledge = world.CreateObject("Ledge");
    ledge->SetStatic(true);
    ledge->transform().SetPosition({kLedgeX, -0.5f, 0});
    ledge->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 4});
    return *ledge;
}

size_t Rescues(const RoomRun& run) {
    size_t n = 0;
    for (const std::string& e : run.log.Errors()) n += e.starts_with("[PLAYER] > Fell out of the level");
    return n;
}

float Yaw(const engine::Transform& t) { return t.eulerAngles().y; }

// W from frame 5 to 35: from the middle of the ledge over its east edge.
constexpr const char* kWalkOff = "5 key_down W\n35 key_up W\n";

// Stands the body on the ledge facing east.
void StandOnTheLedge(RoomRun& run) {
    run.Frames(1);
    BuildLedge(run.world());
    run.body().SetPositionAndRotation({kLedgeX + 0.5f, 0.92f, 0}, engine::Quat::Euler(0, 90, 0));
}

}  // namespace

TEST(FallRescue, ABodyThatWalksOffIntoNothingIsPutBackOnTheGroundItLeftFacingAsItFaced) {
    RoomRun run(kWalkOff);
    StandOnTheLedge(run);
    const int health = run.player().health();
    bool fell = false;
    for (int i = 0; i < 240 && Rescues(run) == 0; ++i) {
        run.Frames(1);
        if (!fell && run.body().position().y < -5) {
            fell = true;
            run.body().SetRotation(engine::Quat::Euler(0, 200, 0));  // looking round on the way down
        }
    }
    ASSERT_TRUE(fell);
    ASSERT_EQ(Rescues(run), 1u);
    const Vec3 back = run.body().position();
    run.Frames(60);  // it stays: the ground it is put on stands
    EXPECT_LT(Vec3::Distance(run.body().position(), back), 0.05f);
    EXPECT_GT(back.x, kLedgeEdge - 1.2f);
    EXPECT_LE(back.x, kLedgeEdge);
    EXPECT_NEAR(back.y, 0.92f, 0.05f);
    EXPECT_NEAR(Yaw(run.body()), 90, 1);  // as on the ledge
    EXPECT_EQ(Rescues(run), 1u);
    EXPECT_EQ(run.player().health(), health);  // no death, no harm
    // The line says where the body stepped off, past the edge, and where it went.
    const std::vector<std::string> problems = run.Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(" from (42."), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(fmt::format("put back at ({:.1f}, {:.1f}, {:.1f})", back.x, back.y, back.z)), std::string::npos)
        << problems[0];
}

TEST(FallRescue, GroundInADamageVolumeIsNotSafe) {
    RoomRun run(kWalkOff);
    StandOnTheLedge(run);
    // Acid over the last metre before the edge.
    engine::GameObject* acid = run.world().CreateObject("Acid");
    acid->transform().SetPosition({kLedgeEdge - 0.5f, 0.5f, 0});
    auto* volume = acid->AddComponent<engine::BoxCollider>();
    volume->SetSize({1, 1, 4});
    volume->SetIsTrigger(true);
    acid->AddComponent<DamageTrigger>();
    for (int i = 0; i < 240 && Rescues(run) == 0; ++i) run.Frames(1);
    ASSERT_EQ(Rescues(run), 1u);
    // Put back short of the acid, its capsule clear of it.
    EXPECT_LT(run.body().position().x, kLedgeEdge - 1 - 0.4f);
    EXPECT_GT(run.body().position().x, kLedgeX - 2);
}

TEST(FallRescue, ABodyHeldByAMenuDoesNotFallAndFallsOnceLetGo) {
    RoomRun run;
    run.Frames(30);  // it has stood at the start
    const Vec3 start = run.body().position();
    run.player().SetEnable(false);
    run.body().SetPosition({40, 5, 40});  // over nothing
    run.Frames(120);
    EXPECT_EQ(run.body().position(), (Vec3{40, 5, 40}));
    EXPECT_EQ(Rescues(run), 0u);

    run.player().SetEnable(true);
    for (int i = 0; i < 240 && Rescues(run) == 0; ++i) run.Frames(1);
    ASSERT_EQ(Rescues(run), 1u);
    EXPECT_LT(Vec3::Distance(run.body().position(), start), 0.1f);
}

TEST(FallRescue, GroundThatIsGoneIsPassedOverForAnOlderPlaceThatStands) {
    RoomRun run;
    run.Frames(30);  // it has stood at the start
    const Vec3 start = run.body().position();
    engine::GameObject& ledge = BuildLedge(run.world());
    run.body().SetPosition({kLedgeX, 0.92f, 0});
    run.Frames(30);  // and on the ledge
    ledge.SetActive(false);  // put to sleep under it, as a hidden section's floor is
    for (int i = 0; i < 240 && Rescues(run) == 0; ++i) run.Frames(1);
    ASSERT_EQ(Rescues(run), 1u);
    EXPECT_LT(Vec3::Distance(run.body().position(), start), 0.1f);
}
