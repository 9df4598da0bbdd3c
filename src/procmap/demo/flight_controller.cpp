/*
 * Replaces walking with a steady glide while the component is enabled. Enabling it switches the
 * walking controller off, hides the weapon, lifts the object and tilts the camera; each update
 * then moves along the level heading before it reads new speed and turn input. Landing disables
 * the component, which brings the weapon back, and Update itself hands control back to the walker.
 */
#include "procmap/demo/flight_controller.h"

#include "hud/desktop_controls.h"
#include "hud/player_hud_panel.h"
#include "persistence/settings.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "player/player.h"
#include "procmap/scene/map_behaviour.h"
#include "weapons/weapon_manager.h"

#include <algorithm>

namespace procmap {
namespace {

// Forward and back as the walker reads them: the HUD's stick, a controller, W and S.
float MoveY() {
    const engine::Input& input = engine::Input::Main();
    // Keys win over sticks and W wins over S; the HUD's stick wins over the controller unless it
    // rests at zero.
    if (input.GetKey(engine::Key::W)) return 1;
    if (input.GetKey(engine::Key::S)) return -1;
    PlayerHudPanel* hud = Player::SpawnedHud();
    const float stick = hud && hud->FJoyMove ? hud->FJoyMove->Direction().y : 0;
    return stick != 0 ? stick : DesktopControls::MoveStick().y;
}

// This frame's sideways look, in look-pad pixels.
float LookX(float dt) {
    PlayerHudPanel* hud = Player::SpawnedHud();
    const float drag = hud && hud->FJoyRotate ? hud->FJoyRotate->Delta().x : 0;
    return drag + DesktopControls::Look(dt).x;
}

}  // namespace

void FlightController::ShowWeapon(bool shown) {
    const Player* player = Player::Current();
    const Weapons::WeaponManager* weapons = player ? player->weaponManager.get() : nullptr;
    // Without a player, a weapon manager or a weapon object there is nothing to hide, and the call
    // does nothing.
    if (weapons && weapons->rootWeaponObject) weapons->rootWeaponObject->SetActive(shown);
}

void FlightController::OnEnable() {
    if (firstPersonController) firstPersonController->SetEnabled(false);
    ShowWeapon(false);
    MapBehaviour* map = Map ? Map.get() : world().FindObjectOfType<MapBehaviour>();
    const float ground = map ? map->transform().position().y : 0;
    const int layers = map ? map->MapHeight : 6;
    engine::Vec3 p = transform().position();
    // Each layer is 2 units high, with 2 more for clearance: with no map found, 6 layers above
    // ground 0 put the object at 14.
    p.y = ground + static_cast<float>(layers) * 2 + 2;
    transform().SetPosition(p);
    if (!transform().children().empty()) {
        engine::Transform& camera = *transform().children().front();
        const engine::Vec3 e = camera.eulerAngles();
        camera.SetEulerAngles({24, e.y, e.z});
    }
}

void FlightController::OnDisable() { ShowWeapon(true); }

void FlightController::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Vec3 forward = transform().forward();
    forward.y = 0;
    // Looking straight up or down leaves almost no level part, and normalising that would divide
    // by nearly zero, so the frame's move is skipped.
    if (forward.Length() > 1e-4f) transform().Translate(forward.Normalized() * (Velocity * dt));

    if (engine::Input::Main().GetKeyDown(OnOffKey)) {
        SetEnabled(false);
        if (firstPersonController) firstPersonController->SetEnabled(true);
        return;
    }
    // Full input changes the speed by 4 units per second each second, so going from 6 to the limit
    // of 20 takes 3.5 seconds.
    Velocity = std::clamp(Velocity + MoveY() * dt * 4, 0.0f, 20.0f);
    const float yaw = LookX(dt) * Settings::Setting_Sensentivity.Value() * 0.02f;
    // The yaw stands on the left so that it turns about the world's vertical axis, whatever the
    // object's own tilt.
    transform().SetRotation(engine::Quat::Euler(0, yaw, 0) * transform().rotation());
    // The camera keeps its tilt and follows the turn.
    if (!transform().children().empty()) {
        engine::Transform& camera = *transform().children().front();
        const engine::Vec3 e = camera.eulerAngles();
        camera.SetEulerAngles({e.x, transform().eulerAngles().y, e.z});
    }
}

}  // namespace procmap
