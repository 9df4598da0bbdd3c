#pragma once
// A world with physics and helpers to put colliders in it.

#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

namespace engine::testing {

// A world of its own with physics, and helpers to fill it.
struct PhysicsHarness {
    World world;
    PhysicsSystem* physics = InstallPhysics(world);

    template <class C = BoxCollider>
    C* Add(const std::string& name, Vec3 position, int layer = 0, Transform* parent = nullptr) {
        GameObject* go = world.CreateObject(name, parent);
        go->transform().SetPosition(position);
        go->SetLayer(layer);
        return go->AddComponent<C>();
    }
    BoxCollider* Box(const std::string& name, Vec3 position, Vec3 size, int layer = 0) {
        BoxCollider* b = Add<BoxCollider>(name, position, layer);
        b->SetSize(size);
        return b;
    }
    // A static floor slab whose top is at y = 0.
    BoxCollider* Floor(float halfSize = 50) {
        BoxCollider* f = Box("Floor", {0, -0.5f, 0}, {2 * halfSize, 1, 2 * halfSize});
        f->gameObject().SetStatic(true);
        return f;
    }
    void Advance(int frames, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
};

class PhysicsTest : public ::testing::Test, public PhysicsHarness {};

}  // namespace engine::testing
