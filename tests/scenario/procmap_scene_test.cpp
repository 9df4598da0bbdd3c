// `shooter --scene ProcMap` as a person runs it: the town grows around the
// walker, its blocks are built and divided into rooms, the counter reads them,
// M lifts the flying camera and O switches occlusion off; leaving stops the
// generator's worker cleanly.

#include "test_room_run.h"

#include "procmap/demo/flight_controller.h"
#include "procmap/demo/map_demo.h"
#include "procmap/scene/culling_data.h"
#include "procmap/scene/map_behaviour.h"
#include "procmap/scene/occlusion_culling.h"
#include "platform/ui/text.h"

using testroom::TestRoomRun;

namespace {

TEST(ProcMapScene, TheTownGrowsIsCountedAndItsSwitchesWork) {
    TestRoomRun run("700 key_tap M\n710 key_tap O\n730 key_tap M\n", -1, {}, "ProcMap");
    ASSERT_TRUE(run.started());
    auto* demo = run.world().FindObjectOfType<procmap::MapDemo>();
    ASSERT_NE(demo, nullptr);
    procmap::MapBehaviour& map = *demo->Map;
    // The worker solves chunks while the main thread builds them a batch per frame.
    for (int i = 0; i < 600 && (map.BuiltBlocks() == 0 || !map.cullingData || map.cullingData->RoomCount() == 0); ++i) {
        run.Frames(1);
    }
    EXPECT_GT(map.BuiltBlocks(), 0);
    ASSERT_TRUE(map.cullingData);
    EXPECT_GT(map.cullingData->RoomCount(), 0u);
    EXPECT_GT(map.DrawnBlocks(), 0);
    EXPECT_LE(map.DrawnBlocks(), map.BuiltBlocks());
    EXPECT_EQ(run.world().FindObjectOfType<procmap::FlightController>(), nullptr) << "the walker starts on foot";
    EXPECT_TRUE(map.GetComponent<procmap::OcclusionCulling>()->enabled());
    run.Frames(720 - static_cast<int>(run.world().time().frameCount));
    EXPECT_NE(demo->Counter->text().find("chunks "), std::string::npos) << demo->Counter->text();
    EXPECT_NE(run.world().FindObjectOfType<procmap::FlightController>(), nullptr) << "M lifts the flying camera";
    EXPECT_FALSE(map.GetComponent<procmap::OcclusionCulling>()->enabled()) << "O switches occlusion off";
    auto* flight = run.world().FindObjectOfType<procmap::FlightController>();
    ASSERT_NE(flight, nullptr);
    engine::Transform* weapons = flight->transform().Find("Main Camera/Weapons");
    ASSERT_NE(weapons, nullptr);
    EXPECT_FALSE(weapons->gameObject().activeSelf()) << "the weapon is put away while flying";
    run.Frames(740 - static_cast<int>(run.world().time().frameCount));
    EXPECT_FALSE(flight->enabled()) << "M lands";
    EXPECT_TRUE(weapons->gameObject().activeSelf()) << "and the weapon is back in hand";
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

}  // namespace
