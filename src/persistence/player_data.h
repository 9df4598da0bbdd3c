#pragma once
// The player's part of a save document: what carries a player from one
// level to the next, into a save slot and back. Members are written in
// declaration order.

#include "persistence/save_json.h"

#include <string>
#include <vector>

// One weapon in the player's hands.
struct WeaponStat {
    bool have = false;
    std::string name = "Unnamed";
    int currentAmmo = 10;
    int maxAmmo = 100;

    bool operator==(const WeaponStat&) const = default;
    ENGINE_JSON_RECORD(WeaponStat, have, name, currentAmmo, maxAmmo)
};

struct PlayerData {
    int health = 100;
    int armor = 100;
    float gameplayTime = 0;
    engine::Vec3 position;
    engine::Quat rotation;
    int difficulty = 0;
    int selectedWeapon = 0;  // WeaponNumber: 1 pistol ... 6 poltergun
    std::vector<std::string> cullingState;  // enabled culling groups
    bool redKey = false;
    bool blueKey = false;
    bool yellowKey = false;
    WeaponStat pistolStat;
    WeaponStat shotgunStat;
    WeaponStat machinegunStat;
    WeaponStat riffleStat;
    WeaponStat plasmaStat;
    WeaponStat polterStat;

    bool operator==(const PlayerData&) const = default;
    ENGINE_JSON_RECORD(PlayerData, health, armor, gameplayTime, position, rotation, difficulty, selectedWeapon,
                       cullingState, redKey, blueKey, yellowKey, pistolStat, shotgunStat, machinegunStat,
                       riffleStat, plasmaStat, polterStat)
};
