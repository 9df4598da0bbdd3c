/*
 * Drives rigid bodies through simulated frames and checks where they end up, how fast they move
 * and whether rays and ownership queries agree. A test places a crate one unit wide, optionally
 * pushes it, advances the world and reads the transform or velocity back. The floor is made before
 * each test with its top near y = 0, so a crate at rest has its centre at about 0.5. Settled
 * positions are compared with a tolerance, while bodies that must not move at all are compared
 * exactly.
 */
#include "physics_fixture.h"

namespace engine::testing {
namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    void SetUp() override { Floor(); }
    // The collider comes first and the body joins the same object, so the returned pointer is good
    // only while that object lives.
    Rigidbody* Crate(Vec3 position, float mass = 1) {
        auto* box = Box("Crate", position, {1, 1, 1});
        auto* rb = box->gameObject().AddComponent<Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }
};

TEST_F(RigidbodyTest, FallsWithGravityAndComesToRestOnTheFloor) {
    Rigidbody* rb = Crate({0, 5, 0});
    Advance(30);
    EXPECT_LT(rb->velocity().y, -3);
    Advance(150);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(rb->velocity().Length(), 0.05f);
}

TEST_F(RigidbodyTest, ACrateAsleepOnTheFloorWakesWhenPushedOrLandedOn) {
    Rigidbody* rb = Crate({0, 0.5f, 0});
    Advance(4 * 60);  // settled and asleep
    // An unchanged version shows that the transform was left alone for those thirty frames, which
    // a position compared with a tolerance could not show.
    const uint64_t resting = rb->transform().Version();
    Advance(30);
    EXPECT_EQ(rb->transform().Version(), resting);
    // Pushed, it slides along the floor rather than through it.
    rb->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    Advance(60);
    EXPECT_GT(rb->transform().position().x, 0.5f);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f);
    // Asleep again, a crate dropped on it wakes it, and the two end up stacked.
    Advance(4 * 60);
    // Placed relative to where the first crate stopped sliding, so it falls straight onto it: from
    // about 3.5 down to 1.5, one crate height above the lower centre.
    Rigidbody* top = Crate(rb->transform().position() + Vec3{0, 3, 0});
    Advance(3 * 60);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(top->transform().position().y, 1.5f, 0.05f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirOwnRules) {
    // Each on a 2 kg body floating in space, from rest, read after one tick of 0.02 s.
    struct Case {
        ForceMode mode;
        float expected;
    };
    // Mass counts for Force and Impulse, the tick length for Force and Acceleration. A push of 10
    // on 2 kg therefore gives 0.1, 0.2, 5 and 10 units per second.
    for (Case c : {Case{ForceMode::Force, 10 * 0.02f / 2}, Case{ForceMode::Acceleration, 10 * 0.02f},
                   Case{ForceMode::Impulse, 10.0f / 2}, Case{ForceMode::VelocityChange, 10}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* rb = Crate({0, 100, 0}, 2);
        rb->SetUseGravity(false);
        rb->AddForce({10, 0, 0}, c.mode);
        world.Step(0.02f);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3f);
        // Removed at once, because the next case puts its crate at the same spot.
        world.DestroyImmediate(&rb->gameObject());
    }
}

TEST_F(RigidbodyTest, AShotPushesACrateAlongTheRay) {
    Rigidbody* rb = Crate({0, 0.5f, 5}, 5);
    Advance(5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, hit));
    ASSERT_EQ(hit.rigidbody(), rb);
    // An impulse of 25 on 5 kg starts the crate at 5 units per second, leaving room for friction
    // before the half unit asked for below.
    hit.rigidbody()->AddForce(Vec3{0, 0, 1} * 25, ForceMode::Impulse);
    Advance(30);
    EXPECT_GT(rb->transform().position().z, 5.5f);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndIgnoreForces) {
    Rigidbody* rb = Crate({0, 3, 0});
    rb->SetIsKinematic(true);
    rb->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    Advance(30);
    EXPECT_EQ(rb->transform().position(), (Vec3{0, 3, 0}));
    rb->transform().SetPosition({4, 3, 0});
    Advance(1);
    EXPECT_TRUE(Physics::Raycast({4, 10, 0}, {0, -1, 0}));
}

TEST_F(RigidbodyTest, ChildCollidersRideAlongAndBelongToTheBody) {
    Rigidbody* rb = Crate({0, 5, 0});
    auto* child = Add<SphereCollider>("Wheel", {0, 0, 0}, 0, &rb->transform());
    child->transform().SetLocalPosition({1, 0, 0});
    auto* sensor = Add<SphereCollider>("Sensor", {0, 0, 0}, 0, &rb->transform());
    sensor->SetIsTrigger(true);
    // Asked before any frame has run: a child collider belongs to the body as soon as it is
    // parented, and a trigger does so as well.
    EXPECT_EQ(child->attachedRigidbody(), rb);
    EXPECT_EQ(sensor->attachedRigidbody(), rb);
    Advance(120);
    // The wheel sticks out on +x wherever the body came to rest.
    RaycastHit hit;
    // The ray starts 5 units outside the wheel and looks back along -x, so it meets the wheel
    // before the crate behind it.
    ASSERT_TRUE(Physics::Raycast(child->transform().position() + Vec3{5, 0, 0}, {-1, 0, 0}, hit));
    EXPECT_EQ(hit.collider.get(), child);
    EXPECT_GT(rb->transform().position().y, 0.4f);

    rb->SetEnabled(false);
    EXPECT_EQ(child->attachedRigidbody(), nullptr);
    const Vec3 resting = rb->transform().position();
    Advance(30);
    EXPECT_EQ(rb->transform().position(), resting);
}

TEST_F(RigidbodyTest, LayerMatrixLetsBodiesFallThroughIgnoredLayers) {
    Rigidbody* rb = Crate({0, 2, 0});
    rb->gameObject().SetLayer(10);
    Physics::IgnoreLayerCollision(0, 10);
    // Set as (0, 10) and read as (10, 0): the order of the two layers does not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 0));
    Advance(60);
    EXPECT_LT(rb->transform().position().y, -1);
}

}  // namespace
}  // namespace engine::testing
