// Camera projection, rays through screen points and the main camera lookup.

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Takes away the part of d that runs along the ray and measures the rest. This is the
// perpendicular distance as long as r.direction has unit length. The ray counts as a line without
// ends here, so a point behind the origin can also give 0; the test below checks the side
// separately.
float DistanceToRay(const Ray& r, Vec3 p) {
    Vec3 d = p - r.origin;
    return (d - r.direction * Vec3::Dot(d, r.direction)).Length();
}

struct Pose {
    const char* name;
    Vec3 position;
    Vec3 euler;
    float fov;
    int width, height;
};

class CameraRays : public ::testing::TestWithParam<Pose> {
protected:
    void SetUp() override {
        const Pose& p = GetParam();
        Screen::SetSize(p.width, p.height);
        camera = world.CreateObject("cam")->AddComponent<Camera>();
        camera->transform().SetPosition(p.position);
        camera->transform().SetEulerAngles(p.euler);
        camera->fieldOfView = p.fov;
    }
    // The screen size is static and outlives the fixture's world, so the next test would inherit
    // it.
    void TearDown() override { Screen::SetSize(1280, 720); }

    World world;
    Camera* camera = nullptr;
};

// A point projected to the screen and cast back lies on the ray, in front
// of its origin, and the ray starts on the near plane.
TEST_P(CameraRays, ProjectedPointsLieOnTheirRays) {
    const Transform& t = camera->transform();
    // Some of these points lie outside the view, and the projection has to hold there too. In the
    // rolled pose half the view's width at depth 4 is 4 * tan(22.5 degrees) * 720 / 1280, about
    // 0.93, while the second point has x = 1.5.
    for (Vec3 local : {Vec3{0, 0, 5}, Vec3{1.5f, -0.7f, 4}, Vec3{-3, 2, 12}, Vec3{0.2f, 0.1f, 0.5f},
                       Vec3{-40, -20, 90}}) {
        const Vec3 world = t.TransformPoint(local);
        const Vec3 screen = camera->WorldToScreenPoint(world);
        // Screen z is the depth along the camera's forward axis in world units. ScreenToWorldPoint
        // needs it to undo the projection.
        EXPECT_NEAR(screen.z, local.z, 1e-3f);
        const Ray ray = camera->ScreenPointToRay(screen);
        EXPECT_NEAR(ray.direction.Length(), 1, 1e-5f);
        // The allowed error grows with the distance, as float rounding does: 5 units out it is
        // 5e-4.
        EXPECT_LT(DistanceToRay(ray, world), 1e-4f * local.Length()) << local.x << "," << local.y << "," << local.z;
        EXPECT_GT(Vec3::Dot(world - ray.origin, ray.direction), 0);
        // Measured along forward, because a ray through an off-centre pixel starts to the side of
        // the axis, farther from the camera than nearClipPlane.
        EXPECT_NEAR(Vec3::Dot(ray.origin - t.position(), t.forward()), camera->nearClipPlane, 1e-4f);
        // And back again through the world point at that depth.
        const Vec3 again = camera->ScreenToWorldPoint(screen);
        EXPECT_LT(Vec3::Distance(again, world), 1e-3f * local.Length());
    }
}

TEST_P(CameraRays, ScreenAndViewportAxes) {
    const Transform& t = camera->transform();
    EXPECT_LT(Vec3::Distance(camera->ViewportPointToRay({0.5f, 0.5f, 0}).direction, t.forward()), 1e-5f);
    const Vec3 v = camera->WorldToViewportPoint(t.position() + t.forward() * 10);
    EXPECT_NEAR(v.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v.y, 0.5f, 1e-5f);
    EXPECT_NEAR(v.z, 10, 1e-4f);
    // Up in the world is up in the viewport and towards row 0 on the screen.
    const Vec3 above = t.position() + t.forward() * 10 + t.up() * 1;
    EXPECT_GT(camera->WorldToViewportPoint(above).y, 0.5f);
    EXPECT_LT(camera->WorldToScreenPoint(above).y, Screen::height() / 2.0f);
    const Vec3 right = t.position() + t.forward() * 10 + t.right() * 1;
    EXPECT_GT(camera->WorldToScreenPoint(right).x, Screen::width() / 2.0f);
    // The top edge of the view is half the field of view above the centre.
    const Ray top = camera->ViewportPointToRay({0.5f, 1, 0});
    // The field of view is vertical and in degrees: with 60, the top edge lies 30 degrees above
    // forward whatever the screen's shape.
    EXPECT_NEAR(Vec3::Angle(top.direction, t.forward()), camera->fieldOfView / 2, 1e-3f);
}

// "rolled" is the one pose with a roll angle and a portrait screen; "wide" has an aspect ratio of
// 2.4.
INSTANTIATE_TEST_SUITE_P(Poses, CameraRays,
                         ::testing::Values(Pose{"origin", {0, 0, 0}, {0, 0, 0}, 60, 1280, 720},
                                           Pose{"turned", {3, 1.7f, -8}, {15, 40, 0}, 90, 1280, 720},
                                           Pose{"rolled", {-2, 5, 4}, {-30, 200, 25}, 45, 720, 1280},
                                           Pose{"wide", {0, 0, 0}, {5, -90, 0}, 110, 1920, 800}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraTest, CullDistanceFallsBackToTheFarPlane) {
    World world;
    auto* c = world.CreateObject("cam")->AddComponent<Camera>();
    c->farClipPlane = 300;
    c->layerCullDistances = {0, 25};
    // Layer 0 has the entry 0 and layer 17 lies past the end of the two-entry list. Both mean no
    // cut of their own, so the far plane's 300 comes back.
    EXPECT_EQ(c->CullDistance(0), 300);
    EXPECT_EQ(c->CullDistance(1), 25);
    EXPECT_EQ(c->CullDistance(17), 300);
}

TEST(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveTaggedObject) {
    World world;
    auto make = [&](const char* name, const char* tag) {
        GameObject* go = world.CreateObject(name);
        go->SetTag(tag);
        return go->AddComponent<Camera>();
    };
    EXPECT_EQ(Camera::main(), nullptr);
    make("untagged", "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* disabled = make("disabled", "MainCamera");
    disabled->SetEnabled(false);
    Camera* inactive = make("inactive", "MainCamera");
    inactive->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* main = make("main", "MainCamera");
    EXPECT_EQ(Camera::main(), main);
    disabled->SetEnabled(true);
    // This camera was created before "main" but enabled after it, and still wins, so the lookup
    // does not go by the order of enabling.
    EXPECT_EQ(Camera::main(), disabled);
}

}  // namespace
}  // namespace engine
