/*
 * Runs a switch's two actions when its state changes. The base class guards them with
 * CurrentState, while DigitalSwitch installs lamp and log actions in Start and fires them from its
 * unit state string.
 */
#include "world/switch.h"

#include "platform/log/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

void Switch::SwitchOn() {
    // A second call, or one made in the Move state, does nothing.
    if (CurrentState != SwitchState::Disable) return;
    CurrentState = SwitchState::Enable;
    if (OnActivate) OnActivate();
}

void Switch::SwitchOff() {
    if (CurrentState != SwitchState::Enable) return;
    CurrentState = SwitchState::Disable;
    if (OnDeactivate) OnDeactivate();
}

void DigitalSwitch::Reflect(engine::Fields<DigitalSwitch>& f) {
    MonoUnit::Reflect(f);
    f("cubeRenderer", &DigitalSwitch::cubeRenderer);
}

void DigitalSwitch::Start() {
    if (!cubeRenderer) cubeRenderer = GetComponent<engine::MeshRenderer>();
    OnActivate = [this] {
        SetLamp(engine::Color(0.15f, 0.85f, 0.3f, 1));
        engine::log::Info("> SWITCH IS ENABLE >");
    };
    OnDeactivate = [this] {
        SetLamp(engine::Color(0.9f, 0.2f, 0.2f, 1));
        engine::log::Info("> SWITCH IS DESABLE >");
    };
    // Comes after both actions are set; earlier, SetState would find them empty and leave the lamp
    // uncoloured.
    SetState(State);
}

void DigitalSwitch::SetState(const std::string& state) {
    State = state;
    if (state == "Enable" && OnActivate) OnActivate();
    else if (state == "Disable" && OnDeactivate) OnDeactivate();
}

void DigitalSwitch::SetLamp(engine::Color colour) {
    if (cubeRenderer) cubeRenderer->material().SetColor("_Color", colour);
}
