#pragma once
// The hit-direction arrow: shown at full opacity toward whatever hurt the
// player, it turns in the screen plane with the attacker's bearing relative
// to the camera's facing and fades out. A new hit restarts it toward the
// newer attacker.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

class DamageDirectionIndicator : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;  // the attacker
    engine::Ref<engine::GameObject> player;  // the main camera's object
    engine::Ref<engine::RectTransform> Indicator;
    engine::Ref<engine::CanvasGroup> CanvasGr;
    float HideDuration = 2;
    bool Enable = false;
    engine::Tween FadeTween;

    static void Reflect(engine::Fields<DamageDirectionIndicator>& f) {
        f("Indicator", &DamageDirectionIndicator::Indicator)("CanvasGr", &DamageDirectionIndicator::CanvasGr);
        f("HideDuration", &DamageDirectionIndicator::HideDuration);
    }

    void ShowDamage(engine::GameObject& attacker);

protected:
    void Update() override;
};
