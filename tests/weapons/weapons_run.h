#pragma once
// The weapons in the test room: the real body, HUD and templates, with the
// six weapons owned and loaded and the player in control, facing +z with
// open floor ahead. Targets, crates and pickups are placed by each test.

#include "../player/room_run.h"
#include "core/component_tools.h"
#include "persistence/mono_unit.h"
#include "pools/pool_manager.h"
#include "persistence/settings.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/scene/project_settings.h"
#include "weapons/weapon_manager.h"

#include <filesystem>
#include <memory>
#include <string>

namespace weaponstest {

constexpr float kFrame = 1.0f / 60;

class WeaponsRun {
public:
    // With `frames` and `screenshot`, the picture is taken at that frame of the run.
    explicit WeaponsRun(const std::string& script = "", int frames = -1, std::filesystem::path screenshot = {})
        : run(script, frames, std::move(screenshot)) {
        run.Frames(2);  // the player is made and in control, owning every weapon
        manager_ = run.player().weaponManager.get();
        // Tests pull the trigger themselves: no firing at whatever is under the crosshair.
        Settings::Setting_AutoFire.SetValue(false);
        for (Weapon* w : manager_->allWeapons) w->currentAmmo = 50;
        run.Frames(10);  // the pistol is up
    }

    Weapons::WeaponManager& manager() { return *manager_; }
    Weapon& weapon(int number) { return *manager_->WeaponByNumber(number); }
    engine::Transform& eye() { return engine::Camera::main()->transform(); }

    void Frames(int n) { run.Frames(n); }
    void Seconds(float s) { run.Frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Runs until `done` holds, at most `limit` frames; whether it did.
    template <class F>
    bool Until(F done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            run.Frames(1);
        }
        return done();
    }

    // Lowers the weapon in hand and raises `w`, waiting for the recoil and the change.
    void Draw(Weapon& w) {
        ASSERT_TRUE(Until([&] { return !manager_->isAnim && !manager_->currentWeapon()->isShooting; }));
        manager_->SetCurrentWeapon(&w);
        ASSERT_TRUE(Until([&] { return manager_->currentWeapon() == &w && !manager_->isAnim; }));
    }
    void HoldTrigger(bool held) { run.hud().FireButton->isPressed = held; }

    // Turns the body and the view toward a point.
    void Aim(engine::Vec3 target) {
        const engine::Vec3 e = engine::Quat::LookRotation((target - eye().position()).Normalized()).EulerAngles();
        run.body().SetRotation(engine::Quat::Euler(0, e.y, 0));
        eye().SetRotation(engine::Quat::Euler(e.x, e.y, 0));
    }
    // A point straight ahead of the eye.
    engine::Vec3 Ahead(float distance) { return eye().position() + engine::Vec3::Forward() * distance; }

    // A box-shaped level unit that can be hurt, tagged as an enemy.
    MonoUnit& Target(engine::Vec3 at, engine::Vec3 size = {1, 2, 1}, int health = 100) {
        engine::GameObject* go = run.world().CreateObject("Target");
        go->SetTag("Enemy");
        go->SetLayer(engine::Layers::NameToLayer("Enemy"));
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        auto* unit = go->AddComponent<MonoUnit>();
        unit->Deployable = unit->canGetDamage = true;
        unit->Health = health;
        return *unit;
    }
    // A plain box on a layer, with a rigid body when asked.
    engine::GameObject& Box(engine::Vec3 at, const char* layer = "Default", bool body = false) {
        engine::GameObject* go = run.world().CreateObject("Box");
        go->SetLayer(engine::Layers::NameToLayer(layer));
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>();
        if (body) go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        return *go;
    }

    // Active pooled instances of a template.
    int Active(const char* templatePath) {
        int n = 0;
        for (engine::GameObject* go : PoolManager::Instance()->PoolDefault->Instances(engine::Resources::Load(templatePath))) {
            if (go && go->activeSelf()) ++n;
        }
        return n;
    }
    int Sounds(const std::string& name) { return run.ActiveSounds(name); }

    testroom::RoomRun run;

private:
    Weapons::WeaponManager* manager_ = nullptr;  // the player's
};

}  // namespace weaponstest
