/*
 * Checks the transform hierarchy of a World: world values derived through a parent, reparenting,
 * version numbers, Euler angles and sibling order. The hierarchy tests create objects in a fresh
 * world, change a parent or a child, and compare what the other end then reports. Positions and
 * angles go through ExpectNear, because rotations leave small float errors.
 */
#include "platform/scene/world.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, WorldValuesFollowTheParent) {
    World world;
    GameObject* p = world.CreateObject("P");
    GameObject* c = world.CreateObject("C", &p->transform());
    c->transform().SetLocalPosition({0, 0, 1});
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetRotation(Quat::Euler(0, 90, 0));
    p->transform().SetLocalScale({2, 2, 2});
    // The local (0,0,1) is scaled to (0,0,2), turned by the 90 degree yaw to (2,0,0), then moved
    // by the parent's 10 to x = 12.
    ExpectNear(c->transform().position(), {12, 0, 0});
    // The parent's scale of 2 must not lengthen the direction.
    ExpectNear(c->transform().forward(), {1, 0, 0});
    // A world position has to be taken back through the parent: here the local value becomes
    // (0,0,-5).
    c->transform().SetPosition({0, 0, 0});
    ExpectNear(c->transform().position(), {0, 0, 0});
}

TEST(TransformTest, ReparentKeepsWorldPose) {
    World world;
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    a->transform().SetPosition({1, 2, 3});
    b->transform().SetPosition({5, 0, 0});
    b->transform().SetRotation(Quat::Euler(0, 45, 0));
    a->transform().SetParent(&b->transform());
    ExpectNear(a->transform().position(), {1, 2, 3});
    // Passing false gives up the world pose; for a root, world and local position are the same.
    a->transform().SetParent(nullptr, false);
    ExpectNear(a->transform().position(), a->transform().localPosition());
}

TEST(TransformTest, VersionGrowsForDescendantsWhenAnAncestorMoves) {
    World world;
    GameObject* p = world.CreateObject("P");
    GameObject* c = world.CreateObject("C", &p->transform());
    (void)c->transform().position();
    // The position was read just before, so a value worked out on demand is already settled and
    // only the parent's move can change the version.
    uint64_t v = c->transform().Version();
    p->transform().SetPosition({1, 0, 0});
    EXPECT_NE(c->transform().Version(), v);
    ExpectNear(c->transform().position(), {1, 0, 0});
    v = c->transform().Version();
    // A second round catches a version that changes only the first time.
    p->transform().SetPosition({2, 0, 0});
    EXPECT_NE(c->transform().Version(), v);
}

TEST(TransformTest, EulerRoundTrip) {
    // Angles such as 270 and 350 must come back as they are, not as -90 and -10.
    for (Vec3 e : {Vec3{10, 20, 30}, Vec3{0, 270, 0}, Vec3{350, 5, 0}}) {
        ExpectNear(Quat::Euler(e).EulerAngles(), e);
    }
}

TEST(TransformTest, SiblingOrder) {
    World world;
    GameObject* p = world.CreateObject("P");
    GameObject* a = world.CreateObject("A", &p->transform());
    GameObject* b = world.CreateObject("B", &p->transform());
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1u);
    // B takes index 0 and pushes A from 0 to 1.
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(p->transform().GetChild(0), &b->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1u);
}

}  // namespace
