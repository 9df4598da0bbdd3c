#pragma once
// The red overlay of a loss of health or armor: full at once, then fading
// out over 0.8 seconds, after which it hides until the next hit.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/tween/tween.h"

class BloodDamage_Panel : public engine::Component {
public:
    static constexpr float kFadeDuration = 0.8f;

    engine::Tween bloodTweener;

    static void Reflect(engine::Fields<BloodDamage_Panel>&) {}

    void Damage();
};
