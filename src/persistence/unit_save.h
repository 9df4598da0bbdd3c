#pragma once
// A save document: the player record and the records of the level's live
// units, as one compact JSON object whose members keep this declaration
// order. Slots, the last save and each level's initial document hold one.
//
// `version` closes the object: a document from a newer build is refused
// rather than half understood; one without it is from the first format.

#include "persistence/player_data.h"
#include "persistence/unit.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct UnitSave {
    static constexpr int kCurrentVersion = 1;

    int level = 0;  // index in the campaign
    std::string slotName;  // the label the load and save menus show
    engine::Vec3 PlayerPosition;
    engine::Quat PlayerRotation{0, 0, 0, 0};  // a fresh player's facing in a level's document; all zero: none
    int PlayerHealth = 0;
    int PlayerArmor = 0;
    PlayerData playerData;
    std::vector<Unit> allUnitsToSave;
    int version = kCurrentVersion;

    // The first record with that id, or null.
    const Unit* GetUnitById(int id) const;

    bool operator==(const UnitSave&) const = default;
    ENGINE_JSON_RECORD(UnitSave, level, slotName, PlayerPosition, PlayerRotation, PlayerHealth, PlayerArmor,
                       playerData, allUnitsToSave, version)
};

// Reads a document; text that is not JSON, not a save document or from a
// newer version gives nothing and one error line naming `source`.
std::optional<UnitSave> ReadUnitSave(std::string_view text, std::string_view source);
// The compact text of a document.
std::string WriteUnitSave(const UnitSave& save);
