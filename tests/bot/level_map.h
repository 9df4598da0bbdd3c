#pragma once
// The level as a player knows it from looking around: its doors and what
// opens each, the keys, the wall switches, the ways out that are open, the
// death volumes and the pickups, read from the loaded level, hidden sections
// and all. Monsters are not on it: the bot knows only the monsters it sees
// (sight.h), but for a boss, whose bar tells where the fight is, and the
// spawners that keep it going. Doors open and close, pickups go and a sealed
// end opens when the boss dies, so the bot reads the map again whenever it
// plans.

#include "platform/math/vec.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

#include <optional>
#include <string>
#include <vector>

class Door_Item;
class Player;

namespace playtest {

enum class KeyColour { None, Red, Blue, Yellow };
// "red key"
const char* KeyName(KeyColour colour);
bool Holds(const Player& player, KeyColour colour);

struct DoorView {
    engine::Ref<Door_Item> door;
    std::string name;
    KeyColour needs = KeyColour::None;
    bool bySwitch = false;      // no volume of its own opens it: a switch does
    engine::WorldShape panel;   // where the panel stands when shut

    bool Shut() const;
    // Walking up to it opens it (or it stands open).
    bool Passable(const Player& player) const;
};

struct Place {
    // A spot: somewhere to look round. A quarry: a boss that has shown itself, or a spawner.
    enum class Kind { Exit, End, Key, Switch, Pickup, Hazard, Spot, Quarry };
    // What a pickup is good for.
    enum class Gives { Nothing, Health, Armor, Ammo, Weapon, Invulnerability };

    Kind kind = Kind::Pickup;
    engine::Ref<engine::GameObject> object;
    std::string name;  // the object's name in the level
    engine::Vec3 position;
    KeyColour key = KeyColour::None;  // a key's colour
    Gives gives = Gives::Nothing;     // a pickup's use
    int weapon = 0;                   // the weapon (1 to 6) of an ammunition or weapon pickup
    engine::WorldShape volume;        // a hazard's or an exit's volume
    bool pressed = false;             // a switch that is on already
    bool deadly = false;              // a hazard that kills (else it hurts)

    // "red key", "exit", "switch 'Exit Switch'", "pickup 'Medkit'", "quarry 'boss'"
    std::string Label() const;
};

class LevelMap {
public:
    // Looks at the loaded level again.
    void Read();

    const std::vector<DoorView>& doors() const { return doors_; }
    const std::vector<Place>& places() const { return places_; }

    // The first door along the way that is shut and that walking up to it
    // does not open, or null.
    const DoorView* Blocker(const engine::NavMeshPath& path, const Player& player) const;
    // The hazard (a death or damage volume) a step from `from` to `to`
    // enters, kept `margin` away from, or null.
    const Place* HazardOn(engine::Vec3 from, engine::Vec3 to, float margin) const;
    // Standing in a hazard: the shortest way out of it, seen from above.
    std::optional<engine::Vec3> WayOut(engine::Vec3 at) const;

private:
    std::vector<DoorView> doors_;
    std::vector<Place> places_;
};

// Whether the segment from a to b passes through the box, grown by
// `margin` on every side but its height, seen from above (within the box's
// height give or take a storey).
bool CrossesBox(engine::Vec3 a, engine::Vec3 b, const engine::WorldShape& box, float margin);

}  // namespace playtest
