#pragma once
// A fixed station that trades the player's health for ammunition: each
// press of use while the player looks at it (the use ray calls Buy) fills
// one portion of its weapon's ammunition, owned or not, for 2 health, until
// the cap. An invulnerable player cannot pay.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

enum class StationType { Shotgun = 0, Riffle = 1, Machinegun = 2, Plasmagun = 3 };

template <>
struct engine::EnumNames<StationType> {
    static constexpr std::pair<StationType, const char*> values[] = {
        {StationType::Shotgun, "Shotgun"}, {StationType::Riffle, "Riffle"},
        {StationType::Machinegun, "Machinegun"}, {StationType::Plasmagun, "Plasmagun"}};
};

class DonarStation : public engine::Component {
public:
    StationType CurrentType = StationType::Shotgun;

    static void Reflect(engine::Fields<DonarStation>& f) { f("CurrentType", &DonarStation::CurrentType); }

    void Buy();
};
