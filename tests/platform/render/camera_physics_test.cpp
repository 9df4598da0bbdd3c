// Rays through the screen hit what the player sees there: a point of a box
// projected to a pixel, cast back through that pixel by physics, is hit.

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CameraPhysics, ScreenRaysHitThePointUnderThePixel) {
    World world;
    InstallPhysics(world);
    Screen::SetSize(1280, 720);
    GameObject* box = world.CreateObject("box");
    box->transform().SetPosition({2, 1, 9});
    box->transform().SetEulerAngles({0, 30, 0});
    box->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    auto* camera = world.CreateObject("camera")->AddComponent<Camera>();
    camera->transform().SetPosition({-1, 2.5f, -3});
    camera->transform().SetEulerAngles({8, 12, 0});

    // Points on the face turned to the camera (local -z), corners included.
    for (Vec3 local : {Vec3{0, 0, -1}, Vec3{0.7f, 0.4f, -1}, Vec3{-0.9f, -0.8f, -1}, Vec3{0.95f, 0.95f, -1}}) {
        const Vec3 target = box->transform().TransformPoint(local);
        const Vec3 pixel = camera->WorldToScreenPoint(target);
        const Ray ray = camera->ScreenPointToRay(pixel);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(ray.origin, ray.direction, hit, 100));
        EXPECT_LT(Vec3::Distance(hit.point, target), 1e-3f) << local.x << ", " << local.y;
    }
}

}  // namespace
}  // namespace engine
