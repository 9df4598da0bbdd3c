#pragma once
// Wall switches. A Switch is a level unit with two actions for scene
// wiring; a DigitalSwitch shows its unit state ("Enable" green, "Disable"
// red) on a lamp, and the use ray presses it to open the doors its OnCreate
// list names. The lamp's colour follows the saved state on load.

#include "persistence/mono_unit.h"

namespace engine {
class MeshRenderer;
}

class Switch : public MonoUnit {
public:
    enum class SwitchState { Enable = 0, Move = 1, Disable = 2 };

    SwitchState CurrentState = SwitchState::Disable;
    engine::Action OnActivate, OnDeactivate;

    void SwitchOn();
    void SwitchOff();
};

class DigitalSwitch : public Switch {
public:
    engine::Ref<engine::MeshRenderer> cubeRenderer;  // the lamp; the switch's own renderer when unset

    static void Reflect(engine::Fields<DigitalSwitch>& f);

    void SetState(const std::string& state) override;
    void TestEnable() { if (OnActivate) OnActivate(); }
    void TestDisable() { if (OnDeactivate) OnDeactivate(); }

protected:
    void Start() override;

private:
    void SetLamp(engine::Color colour);
};
