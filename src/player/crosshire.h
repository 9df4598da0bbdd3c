#pragma once
// The crosshair's hit markers: they flash for a tenth of a second after the
// last shot that hit a level unit.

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
};
