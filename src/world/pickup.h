#pragma once
// A level unit the player takes by walking into its trigger volume, and only
// when taking would do something: a full player leaves it lying. Taking it
// applies its effect, floats its name, flashes the screen, plays its sound
// where the player stands and then takes it out of the level (destroyed, or
// removed as a unit so that its removal chain runs) or leaves it there.
//
// The kinds (pickups.h) only say when they are taken and what that does.

#include "persistence/mono_unit.h"

#include <optional>
#include <string>

class Player;
class Weapon;

class Pickup : public MonoUnit {
public:
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    enum class Afterwards { Destroyed, RemovedAsUnit, Stays };
    // What a taken pickup shows and plays.
    struct Taken {
        const char* key;    // its localised name
        const char* sound;
        Afterwards afterwards = Afterwards::Destroyed;
    };
    // Applies the effect and says so, or changes nothing and returns none.
    virtual std::optional<Taken> Take(Player& player) = 0;

    // The player's record of the weapon numbered 1 (pistol) to 6 (poltergun), or null.
    static Weapon* Record(Player& player, int weaponNumber);
    // After an ammunition change: the HUD's counter.
    static void RefreshAmmo(Player& player);
};

// The floating name and the flash that every taken pickup and station purchase shows.
void AnnouncePickup(const std::string& key);
// A pickup sound where the player stands, not looping.
void PlayPickupSound(const Player& player, const std::string& sound);
