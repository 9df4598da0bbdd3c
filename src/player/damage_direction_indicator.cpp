/*
 * A hit stores both ends of the bearing and starts the fade; Update then turns the arrow until the
 * fade's end clears Enable.
 */
#include "player/damage_direction_indicator.h"

#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "world/feedback/group_fade.h"

void DamageDirectionIndicator::ShowDamage(engine::GameObject& attacker) {
    FadeTween.Kill();
    engine::Camera* camera = engine::Camera::main();
    player = camera ? &camera->gameObject() : nullptr;
    target = &attacker;
    Enable = true;
    if (!CanvasGr) return;
    CanvasGr->SetAlpha(1);
    engine::Ref<DamageDirectionIndicator> self(this);
    FadeTween = FadeGroup(*CanvasGr, 0, HideDuration).OnComplete([self] {
        if (self) self->Enable = false;
    });
}

void DamageDirectionIndicator::Update() {
    if (!Enable || !target || !player || !Indicator) return;
    const engine::Vec3 toPlayer = player->transform().position() - target->transform().position();
    const engine::Quat q = engine::Quat::LookRotation(toPlayer);
    // The bearing's yaw alone, turned into the screen plane, against the camera's own yaw.
    const engine::Quat inPlane{0, 0, -q.y, q.w};
    const float cameraYaw = player->transform().eulerAngles().y;
    // The angle about z is camera yaw - 180 - bearing. With the camera at yaw 0, an attacker
    // straight ahead has bearing 180, giving -360, an unturned arrow; one at the right has bearing
    // -90, giving -90.
    Indicator->transform().SetRotation(inPlane * engine::Quat::Euler(0, 0, cameraYaw - 180));
}
