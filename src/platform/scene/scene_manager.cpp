/*
 * Turns a scene name into a file, parses it and builds its objects in the current World. Reading
 * comes before any change to the world, so a name or file that fails leaves the loaded scenes
 * alone. LoadSceneImmediate works at once, while the other loads and the unload queue their work
 * with World::Defer. Callers of the asynchronous ones watch a shared AsyncOperation, which the
 * queued step also holds and marks done.
 */
#include "platform/scene/scene_manager.h"

#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/scene/field_codec.h"
#include "platform/scene/resources.h"
#include "platform/scene/template_builder.h"
#include "platform/scene/world.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// A scene is named, never addressed: a name with a separator or a leading dot
// would reach files outside the scenes folder ("../project").
bool IsSceneName(std::string_view name) {
    // The empty test comes first because front() needs at least one character.
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string_view::npos;
}

// Tries the exact spelling before walking the folder, so "menu" still finds "Menu.json" where file
// names are case-sensitive. An empty path means there is no such scene, also when the folder is
// absent.
fs::path SceneFileIn(const fs::path& dir, std::string_view name) {
    fs::path exact = dir / (std::string(name) + ".json");
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact;
    if (fs::is_directory(dir, ec)) {
        for (auto& e : fs::directory_iterator(dir, ec)) {
            if (e.path().extension() == ".json" && EqualsIgnoringCase(e.path().stem().string(), name)) return e.path();
        }
    }
    return {};
}

// The content's own scenes first, then those the build generated.
fs::path SceneFile(std::string_view name) {
    if (!IsSceneName(name)) return {};
    // The first root with any match wins: "menu" takes "Menu.json" from the main root even if an
    // added root holds "menu.json".
    for (const fs::path& root : Resources::Roots()) {
        if (fs::path file = SceneFileIn(root / "Scenes", name); !file.empty()) return file;
    }
    return {};
}

// Builds a parsed scene file into a new scene.
Scene* BuildScene(const std::string& name, const fs::path& file, const Json& j) {
    World& w = World::Current();
    Scene* scene = w.CreateScene(name);
    LoadContext top(file.string(), nullptr);
    if (!j.is_object()) {
        top.Fail("a scene file holds an object with \"settings\" and \"objects\"");
        return scene;
    }
    // Systems look their settings up by name, so anything but an object is refused here.
    if (auto it = j.find("settings"); it != j.end()) {
        if (it->is_object()) scene->SetSettings(*it);
        else top.Fail("\"settings\" must be an object");
    }
    // The new scene is active during the build and the callbacks. Remembering the former one lets
    // a scene added on top leave the active scene as it was.
    Scene* previousActive = w.ActiveScene();
    w.SetActiveScene(scene);
    std::vector<GameObject*> roots;
    w.BeginConstruction();
    TemplateBuilder b(&roots);
    if (auto it = j.find("objects"); it != j.end()) {
        if (!it->is_array()) {
            top.Fail("\"objects\" must be a list");
        } else {
            for (auto& o : *it) b.Build(o, nullptr, file.string(), nullptr, DescribedName(o, "?"), 0, false);
        }
    }
    // Fields are read after every object is built, so a field can refer to an object that comes
    // later in the file.
    b.ReadAllFields();
    w.EndConstruction(nullptr);
    // Callbacks run once every root of the scene exists.
    for (GameObject* root : roots) {
        // Nothing is built between these two calls; the pair only hands the finished root to
        // EndConstruction.
        w.BeginConstruction();
        w.EndConstruction(root);
    }
    w.SetActiveScene(previousActive == scene ? nullptr : previousActive);
    // With no other scene loaded, the new one stays active.
    if (w.Scenes().size() == 1) w.SetActiveScene(scene);
    w.NotifySceneLoaded(*scene);
    return scene;
}

std::optional<Json> ReadScene(std::string_view name, fs::path* fileOut) {
    // SceneFile makes the same check but answers only with an empty path; testing here gives a bad
    // name its own message.
    if (!IsSceneName(name)) {
        log::Error("'{}' is not a scene name (a name, not a path)", std::string(name));
        return std::nullopt;
    }
    fs::path file = SceneFile(name);
    if (file.empty()) {
        log::Error("Scene '{}' not found in {}", std::string(name), (Resources::Root() / "Scenes").string());
        return std::nullopt;
    }
    *fileOut = file;
    return ReadJsonFile(file);
}

}  // namespace

// Looks only for the file and does not parse it, so a load can still fail after this returned
// true.
bool SceneManager::Exists(std::string_view name) { return !SceneFile(name).empty(); }

bool SceneManager::LoadSceneImmediate(std::string_view name) {
    fs::path file;
    auto j = ReadScene(name, &file);
    if (!j) return false;
    World& w = World::Current();
    while (!w.Scenes().empty()) w.UnloadScene(w.Scenes().back().get());
    // BuildScene restores whatever scene it finds active, so none of the unloaded ones may be left
    // there.
    w.SetActiveScene(nullptr);
    // The scene takes its name from the file, so asking for "menu" can give a scene called "Menu".
    BuildScene(file.stem().string(), file, *j);
    return true;
}

void SceneManager::LoadScene(std::string_view name) {
    // The view may be gone when the queued step runs, so the name is copied. The result is dropped
    // there, and a failure shows only in the log.
    std::string n(name);
    World::Current().Defer([n] { LoadSceneImmediate(n); });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    fs::path file;
    auto j = ReadScene(name, &file);
    if (!j) {
        // Both flags are set, so a caller polling isDone() stops waiting and then has to ask
        // failed().
        op->failed_ = true;
        op->done_ = true;
        return op;
    }
    // The file is read and the build is still to come; progress() reports 0.5 until the queued
    // step marks it done, then 1.
    op->progress_ = 0.5f;
    World::Current().Defer([op, file, json = std::move(*j)] {
        BuildScene(file.stem().string(), file, json);
        op->done_ = true;
    });
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    std::string n(name);
    // The scene is looked up when the step runs, not when it is queued. If it is not loaded, the
    // operation still ends as done and failed() stays false.
    World::Current().Defer([op, n] {
        World& w = World::Current();
        if (Scene* s = w.FindScene(n)) w.UnloadScene(s);
        else log::Error("Scene '{}' is not loaded; nothing to unload", n);
        op->done_ = true;
    });
    return op;
}

}  // namespace engine
