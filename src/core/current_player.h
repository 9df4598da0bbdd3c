#pragma once
// The current player as the subsystems below the player see it: the body,
// the damage entry, whether it is in control, its creation and removal
// events, the crosshair's hit markers and the hit-direction arrow. `Player`
// is the one implementation; it becomes current when made and leaves when
// removed. The slot belongs to the world, and reads empty once the player is
// freed.

#include "platform/scene/event.h"
#include "platform/scene/game_object.h"

class CurrentPlayer : public engine::Object {
public:
    // The current player, or null.
    static CurrentPlayer* Get();

    engine::Ref<engine::GameObject> playerPrefab;  // the body
    engine::Event OnPlayerCreated;
    engine::Event OnPlayerRemoved;

    // The body's transform, or null before it is spawned.
    engine::Transform* Body() const { return playerPrefab ? &playerPrefab->transform() : nullptr; }

    virtual int health() const = 0;
    // Every change of health goes through here (armor and invulnerability apply).
    virtual void SetHealth(int value) = 0;
    // In control: HUD up, time counting, monsters running.
    virtual bool Enable() const = 0;
    // A shot or a projectile hit a level unit.
    virtual void ShowHitMarkers() = 0;
    // Turns the hit-direction arrow toward what hurt the player.
    virtual void ShowDamageFrom(engine::GameObject& attacker) = 0;

protected:
    // Becomes the current player.
    CurrentPlayer();
    // Stops being the current player, if it is.
    void Leave();
};
