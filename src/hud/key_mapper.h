#pragma once
// The actions a keyboard, mouse or controller triggers, one Key each, found
// by game code through the scene's one KeyMapper. At start-up the key
// configuration text "Controls" is read into KeyConfig's table and the
// stored key set is chosen. The bindings themselves are the Key defaults
// (README, "Controls"): the key sets are the place for others, and none
// exists yet.

#include "core/component_singleton.h"
#include "hud/key.h"
#include "presentation/config.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// One complete set of bindings.
class KeySet {};

class KeyConfig {
public:
    static constexpr const char* fileName = "Controls";
    static constexpr const char* autoexecInternal = "";  // the resource folder: the top of Resources
    using ConfigPlaceType = Config::ConfigPlaceType;

    // Reads "Controls" into the table (afresh); false, logged, when it is missing.
    static bool Init();
    static void ProceedLine(std::string_view line) { Table().ProceedLine(line); }
    static const std::map<std::string, std::string>& configLines() { return Table().configLines; }
    static ConfigPlaceType ConfigPlace() { return Table().ConfigPlace; }

private:
    static Config& Table();
};

class KeyMapper : public ComponentSingleton<KeyMapper> {
public:
    Key Forward{"forward"};
    Key Backward{"backward"};
    Key Left{"left"};
    Key Right{"right"};
    Key Use{"use"};
    Key Jump{"jump"};
    Key Fire{"fire"};
    Key Pistol{"pistol"};
    Key Shotgun{"shotgun"};
    Key Machinegun{"machinegun"};
    Key Rifle{"rifle"};
    Key Plasmagun{"plasmagun"};
    Key Telegun{"telegun"};
    Key PreviousWeapon{"previousWeapon"};
    Key NextWeapon{"nextWeapon"};
    Key QuickSave{"quicksave"};
    Key MoveAxis{"moveAxis"};
    Key RotateAxis{"rotateAxis"};
    std::map<std::string, std::string> KeyImages;
    std::optional<KeySet> CurrentKeyset;
    std::vector<KeySet> KeySets;

    // The start-up step: the configuration text, then the stored key set.
    void Init();
    void EnableConfigById(int id);
};
