#pragma once
// Keeps its rectangle inside the screen's safe area: the HUD's root carries
// it, so no counter or button sits under a notch, a camera cut-out or a
// rounded corner. It follows the insets the platform layer reports
// (engine::Screen) every frame, as they change when the phone turns.

#include "platform/scene/component.h"

class SafeAreaPanel : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
};
