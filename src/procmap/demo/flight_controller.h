#pragma once
// The map demo's flying camera. Enabled, it takes over from the walking
// controller: it lifts its object above the map's tallest layer, tips the
// camera (its first child) 24 degrees down and glides forward; forward and
// back change the speed, looking left and right turns. M lands it again.
// The weapon in hand is put away while flying: a gun in front of a view
// from above the roofs reads as a fault.

#include "platform/input/key.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace procmap {

class MapBehaviour;

class FlightController : public engine::Component {
public:
    // Units per second, 0 to 20.
    float Velocity = 6;
    engine::Key OnOffKey = engine::Key::M;
    // The walking controller it replaces while flying.
    engine::Ref<engine::Component> firstPersonController;
    // The map it flies over; none: the first in the scene.
    engine::Ref<MapBehaviour> Map;

    static void Reflect(engine::Fields<FlightController>& f) {
        f("Velocity", &FlightController::Velocity)("Map", &FlightController::Map);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowWeapon(bool shown);
};

}  // namespace procmap
