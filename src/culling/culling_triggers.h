#pragma once
// Volumes that show or hide a level section as the player walks through:
// each fires once per entry (on entering, or on the first physics tick
// inside if the player was already there), and again after the player has
// left and come back.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

#include <string>

// Fires its action for the player, once per stay.
class CullingTrigger : public engine::Component {
public:
    bool triggered = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    virtual void Fire() = 0;

private:
    void FireOnce(engine::Collider& other, bool entering);
};

class EnableCustomCullingTrigger final : public CullingTrigger {
public:
    std::string EnabledGroup;
    bool IsDisableOther = false;

    static void Reflect(engine::Fields<EnableCustomCullingTrigger>& f) {
        f("EnabledGroup", &EnableCustomCullingTrigger::EnabledGroup)(
            "IsDisableOther", &EnableCustomCullingTrigger::IsDisableOther);
    }

protected:
    void Fire() override;
};

class DisableCustomCullingTrigger final : public CullingTrigger {
public:
    std::string DisableGroup;

    static void Reflect(engine::Fields<DisableCustomCullingTrigger>& f) {
        f("DisableGroup", &DisableCustomCullingTrigger::DisableGroup);
    }

protected:
    void Fire() override;
};
