/*
 * Checks which collider a ray, a moving ball or an overlap test finds, and at what distance and
 * normal. Small scenes are compared with distances worked out by hand. Two tests with hundreds of
 * randomly placed colliders compare answers with each other instead: the nearest hit against the
 * collected hits, and a world with a long run of changes against one built in one go. The static
 * Physics calls name no world, so the tests that set up their own harness ask its physics member
 * directly.
 */
#include "physics_fixture.h"

#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/physics/register.h"
#include "platform/scene/template_builder.h"

namespace engine::testing {
namespace {

constexpr uint32_t kAll = Physics::kAllLayers;

// A row of colliders on the +z axis, each on its own layer.
struct Row : PhysicsHarness {
    // Member initialisers run after the base has built the world and its physics, so a Row is
    // ready once constructed. The surfaces facing the origin lie at z 4.5, 9.5 and 14.5.
    BoxCollider* near = Box("Near", {0, 0, 5}, {1, 1, 1}, 3);
    BoxCollider* middle = Box("Middle", {0, 0, 10}, {1, 1, 1}, 4);
    SphereCollider* far = Add<SphereCollider>("Far", {0, 0, 15}, 5);
};

// For tests that need one row. The table test below builds plain Row objects instead, because it
// needs a new one for each case.
class RayRow : public ::testing::Test, public Row {};

struct RayCase {
    const char* what;
    float maxDistance;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    // Changes the row before the ray is cast. It may be empty, so it is tested before the call.
    std::function<void(Row&)> arrange;
    const char* expected;  // nullptr: no hit
};

TEST(Raycast, NearestHitFollowsMaskTriggersActivityAndLength) {
    const auto Q = QueryTriggerInteraction::UseGlobal;
    // Bit n of a mask stands for layer n, so clearing bit 3 hides Near and setting only bit 5
    // leaves Far. Near's face is at 4.5: a length of 4.4 falls short and 4.6 reaches it. At half
    // scale the face moves back to 4.75, and 4.6 no longer reaches.
    const RayCase cases[] = {
        {"nearest first", Physics::kInfinity, kAll, Q, nullptr, "Near"},
        {"skipped layer", Physics::kInfinity, kAll & ~(1u << 3), Q, nullptr, "Middle"},
        {"only the far layer", Physics::kInfinity, 1u << 5, Q, nullptr, "Far"},
        {"no layer", Physics::kInfinity, 0, Q, nullptr, nullptr},
        {"trigger passed by default", Physics::kInfinity, kAll, Q, [](Row& t) { t.near->SetIsTrigger(true); },
         "Middle"},
        {"trigger hit when asked", Physics::kInfinity, kAll, QueryTriggerInteraction::Collide,
         [](Row& t) { t.near->SetIsTrigger(true); }, "Near"},
        {"trigger passed when told to ignore", Physics::kInfinity, kAll, QueryTriggerInteraction::Ignore,
         [](Row& t) {
             // Switches the world's own setting the other way, so that the case shows Ignore in
             // the call winning over it.
             t.physics->SetQueriesHitTriggers(true);
             t.near->SetIsTrigger(true);
         },
         "Middle"},
        {"inactive object", Physics::kInfinity, kAll, Q, [](Row& t) { t.near->gameObject().SetActive(false); },
         "Middle"},
        {"disabled collider", Physics::kInfinity, kAll, Q, [](Row& t) { t.near->SetEnabled(false); }, "Middle"},
        {"re-enabled collider", Physics::kInfinity, kAll, Q,
         [](Row& t) {
             // Both switches happen with no step between them, so only the final state may count.
             t.near->SetEnabled(false);
             t.near->SetEnabled(true);
         },
         "Near"},
        {"short of the first", 4.4f, kAll, Q, nullptr, nullptr},
        {"just reaching the first", 4.6f, kAll, Q, nullptr, "Near"},
        {"moved out of the way", Physics::kInfinity, kAll, Q,
         [](Row& t) { t.near->transform().SetPosition({3, 0, 5}); }, "Middle"},
        {"parent moved it out of the way", Physics::kInfinity, kAll, Q,
         [](Row& t) {
             GameObject* parent = t.world.CreateObject("Parent");
             // Attached while the parent is still at the origin, so Near stays in the ray's path
             // until the next line lifts the parent by 5. Only the parent's transform is written
             // then, and the collider has to follow.
             t.near->transform().SetParent(&parent->transform());
             parent->transform().SetPosition({0, 5, 0});
         },
         "Middle"},
        {"scaled down out of reach", 4.6f, kAll, Q, [](Row& t) { t.near->transform().SetLocalScale({0.5f, 0.5f, 0.5f}); },
         nullptr},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world per case keeps disabled colliders and changed query settings out of the next
        // one.
        Row row;
        if (c.arrange) c.arrange(row);
        RaycastHit hit;
        bool found = row.physics->Raycast({0, 0, 0}, {0, 0, 1}, &hit, c.maxDistance, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(found);
            continue;
        }
        // A failure here ends the whole test, not just this case, because the next line reads the
        // object that was hit.
        ASSERT_TRUE(found);
        EXPECT_EQ(hit.gameObject()->name(), c.expected);
    }
}

TEST_F(RayRow, EachMoveAndLayerChangeBetweenQueriesIsSeen) {
    // Queries bring physics up to date once a frame.
    auto first = [&](uint32_t mask = kAll) {
        Advance(1);
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, mask) ? hit.gameObject()->name()
                                                                                     : std::string("nothing");
    };
    near->transform().SetPosition({3, 0, 5});
    EXPECT_EQ(first(), "Middle");
    near->transform().SetPosition({0, 0, 5});  // back again, after physics caught up
    EXPECT_EQ(first(), "Near");
    near->gameObject().SetLayer(9);  // not moved: only its layer changed
    // Masks out the new layer. If physics still had Near on layer 3, the ray would stop at it.
    EXPECT_EQ(first(kAll & ~(1u << 9)), "Middle");
    // Moved, then gone before physics looked.
    middle->transform().SetPosition({0, 0, 1});
    // Destroyed before the next step, with its move still pending. At z 1 it would be first in
    // line, so a leftover entry would answer in place of Far.
    world.DestroyImmediate(&middle->gameObject());
    EXPECT_EQ(first(kAll & ~(1u << 9)), "Far");
}

TEST_F(RayRow, HitReportsPointNormalDistanceAndCollider) {
    RaycastHit hit;
    // The direction has length 2 on purpose. The distance must still come out in world units, 4.5
    // and not 2.25.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    EXPECT_EQ(hit.collider.get(), near);
    EXPECT_EQ(hit.transform(), &near->transform());
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(RayRow, RaycastAllReturnsEveryColliderNearestFirst) {
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider.get(), near);
    EXPECT_EQ(hits[1].collider.get(), middle);
    EXPECT_EQ(hits[2].collider.get(), far);
    EXPECT_NEAR(hits[2].distance, 14.5f, 1e-4f);
    // A length of 12 takes in the faces at 4.5 and 9.5 but not the one at 14.5.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 12).size(), 2u);
}

TEST_F(PhysicsTest, RayStartingInsideAColliderPassesThroughIt) {
    // Reaches 2 units each way, so the ray starts inside and only ever leaves through a face.
    Box("Around", {0, 0, 0}, {4, 4, 4});
    Box("Beyond", {0, 0, 10}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Beyond");
}

TEST_F(PhysicsTest, EveryShapeIsHitWhereItsSurfaceIs) {
    // Each collider is met by a ray along +x at the height of its centre.
    auto* rotated = Box("RotatedBox", {0, 0, 0}, {2, 2, 2});
    rotated->transform().SetRotation(Quat::Euler(0, 45, 0));  // a corner faces the ray
    auto* capsule = Add<CapsuleCollider>("LyingCapsule", {0, 10, 0});
    capsule->SetDirection(CapsuleDirection::X);  // caps face the ray: half length 1
    auto* sphere = Add<SphereCollider>("ScaledSphere", {0, 20, 0});
    sphere->transform().SetLocalScale({3, 1, 1});  // the largest axis scales the radius
    auto* mesh = Add<MeshCollider>("Wall", {0, 30, 0});
    mesh->SetBuiltinMesh("Quad");
    mesh->transform().SetRotation(Quat::Euler(0, 90, 0));  // faces along x

    struct Expect {
        float y;
        float distance;
        float normalX;
    };
    const float s = std::sqrt(0.5f);
    // The rays start 10 units before the centres, and what is taken off is the shape's reach
    // towards them: 1.414 for the box's half diagonal, 1 for the capsule, 1.5 for the scaled
    // sphere, 0 for the flat quad. The box is met exactly on an edge, but both faces there have
    // the same normal x of -0.707.
    for (Expect e : {Expect{0, 10 - std::sqrt(2.0f), -s}, Expect{10, 9, -1}, Expect{20, 8.5f, -1}, Expect{30, 10, -1}}) {
        SCOPED_TRACE(e.y);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({-10, e.y, 0}, {1, 0, 0}, hit));
        EXPECT_NEAR(hit.distance, e.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.x, e.normalX, 1e-3f);
    }
}

TEST_F(PhysicsTest, MeshFromContentTrianglesIsSolidFromBothSides) {
    auto* go = world.CreateObject("Ramp");
    auto* mesh = go->AddComponent<MeshCollider>();
    // Lies flat at y 0 and covers x + z up to 4, so (1, 1) is inside and (3, 3) is outside. The
    // winding faces up, yet the normal from below must come back as -1: it turns towards the ray's
    // side.
    mesh->SetMesh({{0, 0, 0}, {0, 0, 4}, {4, 0, 0}}, {0, 1, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 5, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({1, -5, 1}, {0, 1, 0}, hit));
    EXPECT_NEAR(hit.normal.y, -1, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({3, 5, 3}, {0, -1, 0}));  // outside the triangle
}

TEST_F(PhysicsTest, BadMeshInputIsLoggedAndLeavesAnEmptyCollider) {
    log::Capture cap;
    auto* mesh = Add<MeshCollider>("Broken", {0, 0, 0});
    // Index 2 asks for a third vertex, but there are only two.
    mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
    EXPECT_TRUE(cap.Contains("past the 2 vertices"));
    EXPECT_FALSE(mesh->SetBuiltinMesh("Teapot"));
    EXPECT_TRUE(cap.Contains("no built-in mesh 'Teapot'"));
    EXPECT_FALSE(Physics::Raycast({0.5f, 1, 0}, {0, -1, 0}));
}

TEST_F(PhysicsTest, SphereCastAndOverlapSphereFindWhatTheBallTouches) {
    Box("Wall", {0, 0, 10}, {4, 4, 1});
    auto* pickup = Add<SphereCollider>("Pickup", {0, 0, 3});
    pickup->SetIsTrigger(true);
    RaycastHit hit;
    // The ball covers x 1 to 2, so it meets the wall near its edge at 2 and passes clear of the
    // pickup, which ends at 0.5. The distance is how far the centre travels: it stops at 9, half a
    // unit before the face at 9.5.
    ASSERT_TRUE(Physics::SphereCast({1.5f, 0, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Wall");
    EXPECT_NEAR(hit.distance, 9, 1e-2f);

    // Sorted so that the checks don't depend on the order in which overlaps are returned.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 8}, 2)), std::vector<std::string>{"Wall"});
    // This ball spans z 3 to 7 and does overlap the pickup, which reaches 3.5, but triggers are
    // passed over by default. The next check asks for them and finds it.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 5}, 2)), std::vector<std::string>{});
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 5}, 2, kAll, QueryTriggerInteraction::Collide)),
              std::vector<std::string>{"Pickup"});
}

TEST_F(PhysicsTest, NearestHitAgreesWithCollectAllOverManyColliders) {
    // The nearest-hit walk prunes the tree as it finds hits; it must still
    // find what the unpruned walk finds first.
    Rng rng(7);
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i) {
        // Values in braces are drawn from left to right, so the seed fixes the scene. Passed as
        // plain function arguments they could be drawn in any order.
        Vec3 p{rng.Range(-30.0f, 30.0f), rng.Range(-5.0f, 5.0f), rng.Range(-30.0f, 30.0f)};
        if (i % 3 == 0) all.push_back(Add<SphereCollider>("s", p));
        else all.push_back(Box("b", p, {rng.Range(0.2f, 3.0f), rng.Range(0.2f, 3.0f), rng.Range(0.2f, 3.0f)}));
    }
    for (int i = 0; i < 200; ++i) {
        Vec3 o{rng.Range(-35.0f, 35.0f), rng.Range(-6.0f, 6.0f), rng.Range(-35.0f, 35.0f)};
        Vec3 d{rng.Range(-1.0f, 1.0f), rng.Range(-0.3f, 0.3f), rng.Range(-1.0f, 1.0f)};
        auto hits = Physics::RaycastAll(o, d, 40);
        RaycastHit nearest;
        bool any = Physics::Raycast(o, d, nearest, 40);
        // Both must agree on a miss as well. Once they do, a hit also means that the list is not
        // empty and front() may be read.
        ASSERT_EQ(any, !hits.empty());
        if (any) {
            // Compares distances, not colliders, since the random shapes may overlap and two could
            // be met at the same distance.
            EXPECT_NEAR(nearest.distance, hits.front().distance, 1e-4f);
        }
    }
}

TEST(Raycast, ARunningWorldWithCollidersSwitchedOffAndOnAnswersAsAFreshOne) {
    // Bullet moves what stays still into another tree, we rebuild that tree
    // once it has grown, and colliders leave and come back: none of it may
    // lose or keep a collider. A world built in one go is the reference.
    struct Spot {
        Vec3 position, size;
    };
    Rng rng(3);
    std::vector<Spot> spots(400);
    for (Spot& s : spots) {
        s.position = {rng.Range(-30.0f, 30.0f), rng.Range(-5.0f, 5.0f), rng.Range(-30.0f, 30.0f)};
        s.size = {rng.Range(0.2f, 3.0f), rng.Range(0.2f, 3.0f), rng.Range(0.2f, 3.0f)};
    }
    PhysicsHarness running;
    std::vector<Collider*> colliders;
    for (const Spot& s : spots) colliders.push_back(running.Box("b", s.position, s.size));
    running.Advance(5);
    for (int round = 0; round < 12; ++round) {
        // Even rounds switch one third of the colliders off and odd rounds switch one third on,
        // with the third moving on each round. The last rounds to touch each third are 9 (on), 10
        // (off) and 11 (on), so indices 1, 4, 7 and so on end up disabled: 133 of 400.
        for (size_t i = round % 3; i < colliders.size(); i += 3) colliders[i]->SetEnabled(round % 2 == 1);
        // Steps after each switch, so that physics meets the changes round by round and not as one
        // final state.
        running.Advance(1);
    }
    PhysicsHarness fresh;
    for (size_t i = 0; i < spots.size(); ++i) {
        // Read only after all the rounds, so the reference holds just the colliders left on and
        // has never had one removed.
        if (colliders[i]->enabled()) fresh.Box("b", spots[i].position, spots[i].size);
    }
    for (int i = 0; i < 300; ++i) {
        Vec3 o{rng.Range(-35.0f, 35.0f), rng.Range(-6.0f, 6.0f), rng.Range(-35.0f, 35.0f)};
        Vec3 d{rng.Range(-1.0f, 1.0f), rng.Range(-0.3f, 0.3f), rng.Range(-1.0f, 1.0f)};
        const auto Q = QueryTriggerInteraction::UseGlobal;
        RaycastHit got, expected;
        const bool hit = running.physics->Raycast(o, d, &got, 40, kAll, Q);
        ASSERT_EQ(hit, fresh.physics->Raycast(o, d, &expected, 40, kAll, Q)) << "ray " << i;
        if (hit) {
            EXPECT_NEAR(got.distance, expected.distance, 1e-4f) << "ray " << i;
        }
        // The nearest hit alone would not show a collider lost or kept further along the ray, so
        // the number of hits is compared too.
        EXPECT_EQ(running.physics->RaycastAll(o, d, 40, kAll, Q).size(),
                  fresh.physics->RaycastAll(o, d, 40, kAll, Q).size())
            << "ray " << i;
    }
}

TEST_F(PhysicsTest, ContentDeclaresCollidersByName) {
    RegisterPhysicsTypes();
    Json d = Json::parse(R"({"name": "Crate", "position": [0, 0, 5], "components": [
        {"type": "BoxCollider", "size": [2, 2, 2], "center": [0, 1, 0]},
        {"type": "CapsuleCollider", "radius": 0.25, "height": 3, "direction": "Z", "isTrigger": true},
        {"type": "Rigidbody", "mass": 4, "isKinematic": true, "constraints": "FreezeRotation"}]})");
    log::Capture cap;
    GameObject* go = InstantiateDescription(d, "test", nullptr);
    ASSERT_NE(go, nullptr);
    // The message is only built when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(cap.Errors().empty()) << cap.Errors().front();
    auto* box = go->GetComponent<BoxCollider>();
    EXPECT_EQ(box->size(), (Vec3{2, 2, 2}));
    EXPECT_EQ(go->GetComponent<CapsuleCollider>()->direction(), CapsuleDirection::Z);
    auto* rb = go->GetComponent<Rigidbody>();
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeRotation);
    // The link must be there even though the description lists the box before the Rigidbody.
    EXPECT_EQ(box->attachedRigidbody(), rb);
    RaycastHit hit;
    // The box's centre is raised by 1, so it spans y 0 to 2 and its near face is at z 5 - 1 = 4.
    // The capsule stays at y 0 with radius 0.25, well below this ray.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
