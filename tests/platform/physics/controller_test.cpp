/*
 * Puts a character controller through walls, ledges, slopes, falls and a rigid body hit, then
 * checks one built from JSON. Motion goes through Frame, which picks the vertical speed from the
 * grounded state left by the last move, moves the capsule, gathers its collision flags and then
 * steps the world. Velocity, gravity and flags belong to the fixture, so they carry over from
 * frame to frame and also to the next controller a test spawns.
 */
#include "physics_fixture.h"

#include "platform/physics/register.h"
#include "platform/scene/template_builder.h"

namespace engine::testing {
namespace {

// Drives a controller the way the game's movement code does: a walking
// velocity, and gravity that restarts small on the ground so the capsule
// stays pressed to it.
class ControllerTest : public PhysicsTest {
protected:
    void SetUp() override { Floor(); }
    CharacterController* Spawn(Vec3 feet) {
        // The object sits at the capsule's centre, one unit above the feet, which Feet takes off
        // again. The extra 0.02 is a gap to the surface: on the floor the centre starts at 1.02,
        // and resting tests expect Feet to stay near 0.02.
        auto* cc = Add<CharacterController>("Player", feet + Vec3{0, 1 + 0.02f, 0});
        return cc;
    }
    void Frame(CharacterController* cc, Vec3 walk, float dt) {
        // Has to run before Move, since it needs the grounded state of the previous move. With
        // gravity 20 at 60 fps a grounded capsule gets -0.33 here, while a falling one keeps
        // adding to its speed.
        velocity.y = cc->isGrounded() ? -gravity * dt : velocity.y - gravity * dt;
        velocity.x = walk.x;
        velocity.z = walk.z;
        // Flags pile up and nothing clears them, so a contact in one early frame still shows at
        // the end of the test.
        flags = flags | cc->Move(velocity * dt);
        world.Step(dt);
    }
    static float Feet(CharacterController* cc) { return cc->transform().position().y - 1; }

    // A two-sided ramp rising along +x from (x0, 0) to (x0 + run, rise), 10 wide.
    MeshCollider* Ramp(float x0, float run, float rise) {
        auto* m = Add<MeshCollider>("Ramp", {x0, 0, 0});
        // The corners are local to the object, which already stands at x0. Two triangles share the
        // diagonal from corner 0 to corner 2.
        m->SetMesh({{0, 0, -5}, {0, 0, 5}, {run, rise, 5}, {run, rise, -5}}, {0, 1, 2, 0, 2, 3});
        return m;
    }

    Vec3 velocity;
    float gravity = 20;
    CollisionFlags flags = CollisionFlags::None;
};

TEST_F(ControllerTest, StandsStillGroundedAtEveryFrameRate) {
    for (float fps : {20.0f, 30.0f, 60.0f, 120.0f}) {
        SCOPED_TRACE(fps);
        // Earlier controllers stay in the world, so the starts are spread out to x 2, 3, 6 and 12.
        auto* cc = Spawn({fps / 10, 0, 0});
        const float start = Feet(cc);
        Frame(cc, {}, 1 / fps);
        // Three simulated seconds at any rate: 60 frames at 20 fps, 360 at 120 fps.
        for (int i = 0; i < 3 * static_cast<int>(fps); ++i) {
            Frame(cc, {}, 1 / fps);
            ASSERT_TRUE(cc->isGrounded()) << "frame " << i;
            ASSERT_NEAR(Feet(cc), start, 1e-3f) << "frame " << i;
        }
        EXPECT_LT(cc->velocity().Length(), 0.1f);
    }
}

TEST_F(ControllerTest, FallsOntoAThinFloorAndNeverThroughItAtEveryFrameRate) {
    Box("Slab", {0, 30, 0}, {200, 0.05f, 200});
    gravity = 80;
    for (float fps : {20.0f, 60.0f, 120.0f}) {
        SCOPED_TRACE(fps);
        auto* cc = Spawn({fps / 2, 60, 0});
        // Falling 30 units from speed 40 under gravity 80 gives about 80 at the slab. At 20 fps
        // that is 4 units in one frame, against a slab only 0.05 thick.
        velocity = {0, -40, 0};
        for (int i = 0; i < 4 * static_cast<int>(fps); ++i) {
            Frame(cc, {}, 1 / fps);
            ASSERT_GE(Feet(cc), 30.025f - 1e-3f) << "frame " << i;
        }
        EXPECT_TRUE(cc->isGrounded());
        EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Below));
        cc->gameObject().SetActive(false);
        velocity = {};
    }
}

TEST_F(ControllerTest, WalkingIntoAWallStopsAndSlidesAlongIt) {
    Box("Wall", {3, 1, 0}, {1, 2, 20});
    auto* cc = Spawn({0, 0, 0});
    for (int i = 0; i < 60; ++i) Frame(cc, {5, 0, 0}, 1.0f / 60);
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    const float x = cc->transform().position().x;
    // The wall's near face is at 2.5, which leaves 0.5 for the capsule's radius. Unblocked, a
    // second at speed 5 would have reached x 5.
    EXPECT_LE(x, 2.0f);
    EXPECT_GT(x, 1.9f);
    for (int i = 0; i < 60; ++i) Frame(cc, {5, 0, 5}, 1.0f / 60);
    EXPECT_LE(cc->transform().position().x, 2.0f);
    EXPECT_GT(cc->transform().position().z, 4.0f);
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(ControllerTest, StepsUpALedgeOfItsStepOffsetButNotHigher) {
    struct Case {
        float height;
        bool climbs;
    };
    for (Case c : {Case{0.1f, true}, Case{0.3f, true}, Case{0.45f, false}}) {
        SCOPED_TRACE(c.height);
        auto* ledge = Box("Ledge", {5, c.height / 2, 0}, {4, c.height, 20});
        auto* cc = Spawn({0, 0, 0});
        velocity = {};
        // A second and a half at speed 4 covers 6 units. The ledge spans x 3 to 7, so a climber
        // ends on top of it, while a blocked one stops near 2.5.
        for (int i = 0; i < 90; ++i) Frame(cc, {4, 0, 0}, 1.0f / 60);
        if (c.climbs) {
            EXPECT_GT(cc->transform().position().x, 5);
            EXPECT_NEAR(Feet(cc), c.height + 0.02f, 0.01f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            EXPECT_LT(cc->transform().position().x, 2.6f);
            EXPECT_NEAR(Feet(cc), 0.02f, 0.01f);
        }
        // Both must go before the next case, whose ledge and controller take the same places.
        world.DestroyImmediate(&ledge->gameObject());
        world.DestroyImmediate(&cc->gameObject());
    }
}

TEST_F(ControllerTest, WalksUpAndDownAWalkableSlopeOnTheGround) {
    const float rise = 10 * std::tan(30 * kDeg2Rad);
    Ramp(0, 10, rise);
    // Its top is level with the ramp's upper edge, and it spans x 10 to 20. Five seconds at speed
    // 4 is at most 20 units, from -2 to 18, so the walk ends before the far edge.
    Box("Top", {15, rise - 0.5f, 0}, {10, 1, 10});
    auto* cc = Spawn({-2, 0, 0});
    Frame(cc, {}, 1.0f / 60);
    for (int i = 0; i < 5 * 60; ++i) {
        Frame(cc, {4, 0, 0}, 1.0f / 60);
        ASSERT_TRUE(cc->isGrounded()) << "up, frame " << i;
    }
    EXPECT_GT(cc->transform().position().x, 12);
    EXPECT_NEAR(Feet(cc), rise + 0.02f, 0.02f);
    for (int i = 0; i < 5 * 60; ++i) {
        Frame(cc, {-4, 0, 0}, 1.0f / 60);
        ASSERT_TRUE(cc->isGrounded()) << "down, frame " << i;
    }
    EXPECT_LT(cc->transform().position().x, 0);
    EXPECT_NEAR(Feet(cc), 0.02f, 0.02f);
}

TEST_F(ControllerTest, ASlopeSteeperThanTheLimitIsAWall) {
    // Rises about 3.46 over x 1 to 3, so a capsule that climbed it would show feet far above the
    // 0.5 allowed below.
    Ramp(1, 2, 2 * std::tan(60 * kDeg2Rad));
    auto* cc = Spawn({-2, 0, 0});
    for (int i = 0; i < 3 * 60; ++i) Frame(cc, {4, 0, 0}, 1.0f / 60);
    EXPECT_LT(Feet(cc), 0.5f);
    EXPECT_LT(cc->transform().position().x, 1.5f);
}

TEST_F(ControllerTest, RigidBodiesBounceOffWithoutPushingIt) {
    auto* cc = Spawn({0, 0, 0});
    Frame(cc, {}, 1.0f / 60);
    const Vec3 start = cc->transform().position();
    auto* crate = Box("Crate", {3, 1.2f, 0}, {0.8f, 0.8f, 0.8f});
    auto* body = crate->gameObject().AddComponent<Rigidbody>();
    body->SetMass(50);
    body->SetUseGravity(false);
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    body->SetVelocity({-10, 0, 0});
    for (int i = 0; i < 60; ++i) Frame(cc, {}, 1.0f / 60);
    EXPECT_NEAR((cc->transform().position() - start).Length(), 0, 1e-3f);
    // When they touch, the centres are 0.9 apart: 0.5 of capsule radius plus half of the 0.8
    // crate.
    EXPECT_GT(crate->transform().position().x, 0.9f);  // it never passed through
}

TEST_F(ControllerTest, ContentFieldsShapeTheCapsule) {
    RegisterPhysicsTypes();
    Json d = Json::parse(R"({"name": "Body", "position": [0, 0.52, 0], "components": [
        {"type": "CharacterController", "radius": 0.25, "height": 1, "stepOffset": 0.1, "slopeLimit": 30}]})");
    GameObject* go = InstantiateDescription(d, "test", nullptr);
    auto* cc = go->GetComponent<CharacterController>();
    EXPECT_FLOAT_EQ(cc->radius(), 0.25f);
    EXPECT_FLOAT_EQ(cc->stepOffset(), 0.1f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 0.52f, 0}, {1, 0, 0}, hit));
    // The ray starts 5 units from the axis and meets the side one radius earlier, 5 - 0.25.
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
    EXPECT_EQ(hit.collider.get(), cc);
}

}  // namespace
}  // namespace engine::testing
