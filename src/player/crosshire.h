#pragma once
// The crosshair's hit markers: they flash for a tenth of a second after the
// last shot that hit a level unit. The crosshair hides while the layout
// editor covers play, as it does with the player under the menus.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

#include <vector>

class Crosshire : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> CrossHireHitObjects;
    float EnableHitCount = 0;  // remaining marker time, in tenths of a second
    bool enableHitObjects = false;

    static void Reflect(engine::Fields<Crosshire>& f) { f("CrossHireHitObjects", &Crosshire::CrossHireHitObjects); }

    void ShowHitCrosshire();

protected:
    void Update() override;

private:
    void SetMarkers(bool on);
    void HideWhileCovered();

    bool covered_ = false;
};
