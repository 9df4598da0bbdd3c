#include "hud/gyro_look.h"

#include "hud/desktop_controls.h"
#include "persistence/settings.h"
#include "platform/input/input.h"

#include <numbers>

engine::Vec2 GyroLook::Turn(float dt) {
    const engine::Input& in = engine::Input::Main();
    if (!in.HasGyro() || !DesktopControls::InControl() || !Settings::Setting_GyroscopeActive.Value()) return {};
    const engine::Vec3 rate = in.GyroRate();
    constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
    // A positive rate about the screen's upright axis turns the phone to the
    // left; about its horizontal axis, tips its top towards the player (the
    // camera looks down).
    const float yaw = -rate.y * dt * kDegrees * Settings::Setting_GyroscopeSensY.Value() / kOneToOne;
    const float pitch = -rate.x * dt * kDegrees * Settings::Setting_GyroscopeSensX.Value() / kOneToOne;
    return {yaw, pitch};
}
