#include "procmap/scene/occlusion_culling.h"
#include "procmap/scene/range_culling.h"

#include "map_fixture.h"

#include <gtest/gtest.h>

namespace procmap {
namespace {

using testing::Door;
using testing::MapFixture;
using testing::Room;
using testing::Street;

// A street (x 0) before a house: a door at x 1 and a room at x 2; and a
// room with no way in far off at x 9, beyond another street.
class Occlusion : public MapFixture {
protected:
    Occlusion() {
        Place({0, 0, 0}, Street);
        Place({1, 0, 0}, Door);
        Place({2, 0, 0}, Room);
        Place({9, 0, 0}, Room);
        Place({9, 0, 3}, Street);
        engine::GameObject* eye = world.CreateObject("Eye");
        camera = eye->AddComponent<engine::Camera>();
        occlusion = object->AddComponent<OcclusionCulling>();
        occlusion->Camera = camera;
        occlusion->cullingData = culling;
    }
    // One frame with the camera at `position` looking along `forward`.
    void Look(engine::Vec3 position, engine::Vec3 forward) {
        camera->transform().SetPositionAndRotation(position, engine::Quat::LookRotation(forward));
        world.Step(1.0f / 60);
    }

    engine::Camera* camera;
    OcclusionCulling* occlusion;
};

TEST_F(Occlusion, FromOutsideARoomShowsOnlyThroughADoorFacingTheCamera) {
    Look({-6, 1, 0}, {1, 0, 0});
    EXPECT_TRUE(Drawn({0, 0, 0}));
    EXPECT_TRUE(InsideDrawn({1, 0, 0}));
    EXPECT_TRUE(InsideDrawn({2, 0, 0}));
    EXPECT_FALSE(InsideDrawn({9, 0, 0}));  // in view, but nothing leads in
    // The door out of view: the room goes, the house's shell stays.
    Look({-6, 1, 0}, {-1, 0, 0});
    EXPECT_FALSE(InsideDrawn({2, 0, 0}));
    EXPECT_TRUE(map->SlotObject({2, 0, 0})->transform().children().front()->gameObject().GetComponent<engine::MeshRenderer>()->enabled());
}

TEST_F(Occlusion, FromInsideTheOutsideShowsOnlyThroughTheDoor) {
    Look({4, 1, 0}, {-1, 0, 0});  // in the room, facing the door
    EXPECT_TRUE(InsideDrawn({2, 0, 0}));
    EXPECT_TRUE(Drawn({0, 0, 0}));
    EXPECT_FALSE(Drawn({9, 0, 3}));  // behind the camera
    Look({4, 1, 0}, {1, 0, 0});  // facing the back wall
    EXPECT_TRUE(InsideDrawn({2, 0, 0}));
    EXPECT_FALSE(Drawn({0, 0, 0}));
    EXPECT_FALSE(InsideDrawn({9, 0, 0}));

    // Switched off, everything in range is drawn.
    occlusion->SetEnabled(false);
    for (Vec3i p : {Vec3i{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {9, 0, 0}, {9, 0, 3}}) EXPECT_TRUE(Drawn(p));
}

using Range = MapFixture;

// Chunks are 3 cells (6 units) wide: the chunk at x 7 has its centre at
// x 44, the one at x -7 at x -40.
TEST_F(Range, ChunksLeaveAndEnterAsTheCameraCrossesChunks) {
    Place({21, 0, 0}, Street);
    Place({-21, 0, 0}, Street);
    engine::GameObject* eye = world.CreateObject("Eye");
    auto* camera = eye->AddComponent<engine::Camera>();
    auto* range = object->AddComponent<RangeCulling>();
    range->Camera = camera;
    range->cullingData = culling;
    auto frame = [&](float x) {
        eye->transform().SetPosition({x, 3, 2});
        world.Step(1.0f / 60);
    };
    frame(-200);
    EXPECT_FALSE(map->SlotObject({21, 0, 0})->activeSelf());
    EXPECT_FALSE(map->SlotObject({-21, 0, 0})->activeSelf());
    frame(5);  // 39 from x 44, 45 from x -40
    EXPECT_TRUE(map->SlotObject({21, 0, 0})->activeSelf());
    EXPECT_FALSE(map->SlotObject({-21, 0, 0})->activeSelf());
    frame(5.9f);  // the same chunk: nothing is sorted again
    EXPECT_TRUE(map->SlotObject({21, 0, 0})->activeSelf());
    frame(3);  // 41 from x 44
    EXPECT_FALSE(map->SlotObject({21, 0, 0})->activeSelf());

    range->SetEnabled(false);
    EXPECT_TRUE(map->SlotObject({21, 0, 0})->activeSelf());
    EXPECT_TRUE(map->SlotObject({-21, 0, 0})->activeSelf());
}

}  // namespace
}  // namespace procmap
