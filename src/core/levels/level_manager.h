#pragma once
// The campaign's levels in order and the loaded one. Loading spawns the
// level's object from the default pool and adds its scene to the main
// scene in the background; unloading removes the scene, the pooled level
// object and every live level unit. Which level loads when is the game
// states' business. The next level after index i is i + 1.

#include "core/component_singleton.h"
#include "persistence/unit_save.h"
#include "platform/math/vec.h"
#include "platform/scene/event.h"
#include "platform/scene/resources.h"
#include "platform/scene/type_registry.h"

#include <optional>
#include <string>
#include <vector>

struct Level {
    std::string name;  // display name and identity: levels are matched by name
    engine::Vec3 StartPlayerPosition;
    engine::Ref<engine::Prefab> levelObject;  // optional geometry from the default pool
    std::string levelUnits;                   // text resource: the level's initial document
    engine::Ref<engine::Prefab> placeHolder;  // the loading panel
    std::string SceneName;                    // loaded additively; 0 or 1 characters: none
    std::string MusicTheme;

    // The initial document, read afresh at every call; nothing when the
    // level names none, and nothing (logged) when it is missing or does not read.
    std::optional<UnitSave> GetSave() const;
    // Monsters and secrets the initial document declares.
    int GetMonstersCount() const;
    int GetSecretsCount() const;
    // Live level units that are monsters.
    static int GetCurrentMonstersCount();
    bool HasScene() const { return SceneName.size() > 1; }

    template <class T>
    static void Reflect(engine::Fields<T>& f) {
        f("name", &Level::name)("StartPlayerPosition", &Level::StartPlayerPosition);
        f("levelObject", &Level::levelObject)("levelUnits", &Level::levelUnits);
        f("placeHolder", &Level::placeHolder)("SceneName", &Level::SceneName)("MusicTheme", &Level::MusicTheme);
    }
};

class LevelManager : public ComponentSingleton<LevelManager> {
public:
    Level CurrentLevel;  // set at the start of every load, kept after unloading
    engine::Ref<engine::GameObject> spawnedLevel;
    std::vector<Level> AllLevels;
    int FirstLevel = 0;

    static void Reflect(engine::Fields<LevelManager>& f) {
        f("AllLevels", &LevelManager::AllLevels)("FirstLevel", &LevelManager::FirstLevel);
    }

    // Timed routines: callers start them on the scene tool and wait for them.
    // onComplete runs when the level's scene is in (at once without a scene).
    engine::Routine LoadLevel(Level newLevel, engine::Action onComplete);
    engine::Routine LoadScene(std::string sceneName, engine::Action onComplete);
    engine::Routine UnloadScene(std::string sceneName);
    void UnloadCurrentLevel();
    // CurrentLevel's first index in AllLevels; 0 when it is not there.
    int GetLevelIndex() const;

    // The campaign as the main scene's content sets it, read without running
    // the game (the level list of the command line); nothing, logged, when
    // the scene does not hold a readable level manager.
    static std::optional<std::vector<Level>> ReadCampaign(const std::string& sceneName = "MainScene");

private:
    int LastIndexOf(const std::string& name) const;
};
