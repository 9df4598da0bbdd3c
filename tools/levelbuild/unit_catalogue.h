#pragma once
// The unit kinds a level may place: the main scene's unit templates by name
// (UnitEditor.AllUnits), and what each one is to the checks (a key of a
// colour, a door and the key it needs, a switch, a monster, a secret, a
// checkpoint) with the record a fresh one saves. A template is looked at by
// instantiating it asleep, so its facts are the game's own.

#include "persistence/unit.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace levelbuild {

enum class KeyColour { None, Red, Blue, Yellow };
const char* KeyColourName(KeyColour c);

struct UnitKind {
    std::string templatePath;
    Unit defaults;            // the record of a fresh unit of this kind
    KeyColour key = KeyColour::None;      // a key pickup of this colour
    bool door = false;
    KeyColour doorNeeds = KeyColour::None;  // the key a door's trigger asks for
    bool doorHasTrigger = false;            // false: only a switch opens it
    bool isSwitch = false;
    bool checkpoint = false;
    bool volume = false;  // a trigger box on its root: placed by its floor and sized
    bool wayOut = false;  // it ends the level or the game
    bool sealed = false;  // ... once a unit's wiring creates it, not before
};

class UnitCatalogue {
public:
    // The templates named in the main scene; nothing (logged) when it has no unit registry.
    static std::optional<UnitCatalogue> Read(const std::filesystem::path& assets);

    const std::map<std::string, std::string>& templates() const { return templates_; }
    bool Has(const std::string& kind) const { return templates_.count(kind) > 0; }
    // The facts of a kind, found once; needs a running world. Nothing
    // (logged) when the template does not load or carries no unit.
    const UnitKind* Describe(const std::string& kind);

private:
    std::map<std::string, std::string> templates_;
    std::map<std::string, std::optional<UnitKind>> described_;
};

}  // namespace levelbuild
