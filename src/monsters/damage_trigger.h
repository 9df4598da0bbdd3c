#pragma once
// A volume that hurts the player while it stays inside: 2 (5 if toxic) each
// time more than WaitTime seconds have passed since the last hit, or since
// the player came in or left. No arrow, no sound of its own.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class DamageTrigger : public engine::Component {
public:
    float WaitTime = 1;
    float lastDamage = 0;  // game time of the last hit, or of entering
    bool IsToxic = false;

    static void Reflect(engine::Fields<DamageTrigger>& f) {
        f("WaitTime", &DamageTrigger::WaitTime)("IsToxic", &DamageTrigger::IsToxic);
    }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnEnable() override;
};
