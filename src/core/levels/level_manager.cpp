/*
 * Loads and unloads levels, and counts what a level's document declares. LoadLevel records the
 * level as the current one, spawns its object and then waits for its scene; UnloadCurrentLevel
 * works from that same record, so it must run before another level is loaded over it. ReadCampaign
 * gets the level list straight from the scene's JSON, with no component made.
 */
#include "core/levels/level_manager.h"

#include "persistence/mono_unit.h"
#include "persistence/settings.h"
#include "persistence/unit_editor.h"
#include "platform/log/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "pools/pool_manager.h"

using engine::log::Error;

// --- Level ---------------------------------------------------------------------

std::optional<UnitSave> Level::GetSave() const {
    if (levelUnits.empty()) return std::nullopt;  // no level loaded yet (a test room)
    std::optional<std::string> text = engine::Resources::LoadText(levelUnits);
    if (!text) {
        Error("> level '{}': no initial document at '{}'", name, levelUnits);
        return std::nullopt;
    }
    return ReadUnitSave(*text, levelUnits);
}

namespace {

// No document counts as zero units; otherwise each flag adds 0 or 1.
template <class Flag>
int CountUnits(const std::optional<UnitSave>& save, Flag flag) {
    int n = 0;
    if (save) {
        for (const Unit& u : save->allUnitsToSave) n += flag(u);
    }
    return n;
}

}  // namespace

int Level::GetMonstersCount() const {
    return CountUnits(GetSave(), [](const Unit& u) { return u.isMonster; });
}

int Level::GetSecretsCount() const {
    return CountUnits(GetSave(), [](const Unit& u) { return u.isSecret; });
}

int Level::GetCurrentMonstersCount() {
    int n = 0;
    for (MonoUnit* u : UnitEditor::LiveUnits()) n += u->isMonster;
    return n;
}

// --- loading ---------------------------------------------------------------------

int LevelManager::LastIndexOf(const std::string& name) const {
    // Keeps going after a match, so the last of equal names wins: for A, B, A the name A gives 2,
    // where GetLevelIndex gives 0. An unknown name also gives 0.
    int found = 0;
    for (size_t i = 0; i < AllLevels.size(); ++i) {
        if (AllLevels[i].name == name) found = static_cast<int>(i);
    }
    return found;
}

// The parameters are taken by value because the routine outlives the call that made it. In both
// branches it ends a frame or more after onComplete has run.
engine::Routine LevelManager::LoadLevel(Level newLevel, engine::Action onComplete) {
    // The level being loaded, also when it is below the stored one.
    Settings::Setting_MaxLevel.SetValue(LastIndexOf(newLevel.name));
    CurrentLevel = newLevel;
    if (CurrentLevel.levelObject) {
        // Without a pool manager no object is spawned, and loading goes on with the scene.
        if (PoolManager* pools = PoolManager::Instance().get()) spawnedLevel = pools->PoolDefault->Spawn(CurrentLevel.levelObject);
    }
    if (CurrentLevel.HasScene()) {
        co_await StartRoutine(LoadScene(CurrentLevel.SceneName, std::move(onComplete)));
        co_await engine::NextFrame();
    } else {
        if (onComplete) onComplete();
        co_await engine::NextFrame();
    }
}

engine::Routine LevelManager::LoadScene(std::string sceneName, engine::Action onComplete) {
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(sceneName);
    while (!op->isDone()) co_await engine::NextFrame();
    // A failed load is logged and still completes, so a caller waiting on onComplete is not left
    // hanging.
    if (op->failed()) Error("> level scene '{}' did not load", sceneName);
    if (onComplete) onComplete();
}

engine::Routine LevelManager::UnloadScene(std::string sceneName) {
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::UnloadSceneAsync(sceneName);
    while (!op->isDone()) co_await engine::NextFrame();
}

// Starts the scene's unloading without waiting for it, so the scene may still be there on return.
// CurrentLevel stays set for those who ask about the level afterwards.
void LevelManager::UnloadCurrentLevel() {
    // A level without a scene loaded none, so there is none to unload.
    if (CurrentLevel.HasScene()) StartRoutine(UnloadScene(CurrentLevel.SceneName));
    // The group is found by the prefab it was spawned from, not through spawnedLevel.
    if (PoolManager* pools = PoolManager::Instance().get(); pools && CurrentLevel.levelObject) {
        pools->PoolDefault->DeleteGroup(CurrentLevel.levelObject);
    }
    spawnedLevel = nullptr;
    for (MonoUnit* u : UnitEditor::LiveUnits()) engine::Destroy(&u->gameObject());
}

// Matches by name, since CurrentLevel is a copy and not an element of the list.
int LevelManager::GetLevelIndex() const {
    for (size_t i = 0; i < AllLevels.size(); ++i) {
        if (AllLevels[i].name == CurrentLevel.name) return static_cast<int>(i);
    }
    return 0;
}

// --- the campaign as content ------------------------------------------------------

namespace {

// Searches depth first: an object's own components, then its children, before the next object. The
// result points into the given JSON, which must outlive it.
const engine::Json* FindLevelManager(const engine::Json& objects) {
    if (!objects.is_array()) return nullptr;
    for (const engine::Json& o : objects) {
        if (!o.is_object()) continue;
        if (auto c = o.find("components"); c != o.end() && c->is_array()) {
            for (const engine::Json& comp : *c) {
                if (comp.is_object() && comp.value("type", "") == "LevelManager") return &comp;
            }
        }
        if (auto ch = o.find("children"); ch != o.end()) {
            if (const engine::Json* found = FindLevelManager(*ch)) return found;
        }
    }
    return nullptr;
}

}  // namespace

std::optional<std::vector<Level>> LevelManager::ReadCampaign(const std::string& sceneName) {
    const std::filesystem::path file = engine::Resources::Root() / "Scenes" / (sceneName + ".json");
    std::optional<engine::Json> scene = engine::ReadJsonFile(file);
    if (!scene) return std::nullopt;
    const engine::Json* manager = nullptr;
    if (scene->is_object() && scene->contains("objects")) manager = FindLevelManager((*scene)["objects"]);
    if (!manager) {
        Error("{}: no LevelManager", file.string());
        return std::nullopt;
    }
    std::vector<Level> levels;
    if (auto it = manager->find("AllLevels"); it != manager->end()) {
        engine::LoadContext ctx(file.string(), nullptr);
        auto scope = ctx.Enter("LevelManager.AllLevels");
        engine::FieldCodec<std::vector<Level>>::Read(levels, *it, ctx);
        // One bad field rejects the whole list, while a manager without an AllLevels member yields
        // an empty one.
        if (ctx.errors() > 0) return std::nullopt;
    }
    return levels;
}
