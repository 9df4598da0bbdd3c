#pragma once
// The save record of one level unit: what a level's initial document places
// and what a save restores.

#include "persistence/save_json.h"

#include <string>
#include <vector>

struct Unit {
    std::string name;  // the unit template's name
    int health = 0;
    engine::Vec3 position;  // world
    int Id = 0;
    bool isMonster = false;
    bool isSecret = false;
    engine::Quat rotation;  // world
    engine::Vec3 scale{1, 1, 1};  // local
    std::string State;
    std::vector<int> OnCreate;
    std::vector<int> OnDestroy;

    bool operator==(const Unit&) const = default;
    ENGINE_JSON_RECORD(Unit, name, health, position, Id, isMonster, isSecret, rotation, scale, State, OnCreate,
                       OnDestroy)
};
