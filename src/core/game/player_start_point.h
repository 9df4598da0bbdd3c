#pragma once
// Where a level played without the game's loading flow (a test room) starts
// its player: on start it creates the game root's player at this object's
// position and facing, through the same path the loading states take, and
// puts it in control at once.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class PlayerStartPoint : public engine::Component {
public:
    int health = 100;
    int armor = 100;

    static void Reflect(engine::Fields<PlayerStartPoint>& f) {
        f("health", &PlayerStartPoint::health)("armor", &PlayerStartPoint::armor);
    }

protected:
    void Start() override;
};
