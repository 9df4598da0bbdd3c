#pragma once
// Checks of the stored "GameVersion" when the main scene starts: data from
// another version of the game is dropped before anything reads it.
// Version drops the saved touch layout; VersionControll drops every saved
// game (the ten slots and the last save).

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

#include <string>

class Version : public engine::Component {
public:
    std::string currentVersion = "1";

    static void Reflect(engine::Fields<Version>& f) { f("currentVersion", &Version::currentVersion); }

protected:
    void OnEnable() override;
};

class VersionControll : public engine::Component {
public:
    std::string currentVersion = "1.666";

    static void Reflect(engine::Fields<VersionControll>& f) {
        f("currentVersion", &VersionControll::currentVersion);
    }

protected:
    void OnEnable() override;
};
