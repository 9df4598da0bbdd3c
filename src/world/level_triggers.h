#pragma once
// The volumes and markers that end the player's life or the level: a death
// volume kills even an invulnerable player, the level exit leads to the win
// screen (the keys stay behind), an end volume ends the game, and an object
// marked EndGameOnDestroy ends it once it goes (say, with the boss) and the
// player is back in control.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

// Reacts to the player's collider only.
class PlayerTrigger : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    virtual void OnPlayerEnter(class Player& player) = 0;
};

class Death_Trigger final : public PlayerTrigger {
protected:
    void OnPlayerEnter(Player& player) override;
};

class NextLevel_Trigger final : public PlayerTrigger {
protected:
    void OnPlayerEnter(Player& player) override;
};

class EndGame_Trigger final : public PlayerTrigger {
protected:
    void OnPlayerEnter(Player& player) override;
};

class EndGameOnDestroy final : public engine::Component {
protected:
    void OnDisable() override;
};
