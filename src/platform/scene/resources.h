#pragma once
// Content read at run time from the assets folder: templates by resource
// path (case-insensitive, cached), text resources, every resource of a kind
// under a folder, and scenes by name.
//
//   assets/Resources/<path>.json   templates (one object tree)
//   assets/Resources/<path>.txt    text (language files, key configuration)
//   assets/Scenes/<Name>.json      scenes (settings and root objects)
//   assets/project.json            layer names and the first scene

#include "platform/math/quat.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class World;

// A loaded template: the object tree described by one content file.
class Prefab final : public Object {
public:
    Prefab(std::string path, std::string file, Json description)
        : path_(std::move(path)), file_(std::move(file)), description_(std::move(description)) {}
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    const Json& description() const { return description_; }
    const std::string& name() const;
    // The root's pose as written in the file (read once).
    Vec3 position() const;
    Quat rotation() const;

private:
    void ReadPose() const;
    std::string path_;
    std::string file_;
    Json description_;
    mutable bool poseRead_ = false;
    mutable Vec3 position_;
    mutable Quat rotation_;
};

class Resources {
public:
    // Where content lives; indexes the folder once. Safe to call again (tests).
    static void SetRoot(const std::filesystem::path& assetsDir);
    // A further content folder whose Resources/ is searched too: what the build
    // generates (synthesised sounds). Files of the main root win on a clash.
    static void AddRoot(const std::filesystem::path& dir);
    static const std::filesystem::path& Root();

    // The template at a resource path such as "Prefabs/Ui/WinPanel"; absent
    // (and logged once per path) when there is none or it is malformed.
    static Ref<Prefab> Load(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path);
    // A JSON data file (not a template) by resource path; nullopt, logged, when missing or malformed.
    static std::optional<Json> LoadJson(std::string_view path);
    // Resource paths (without extension) of files with `extension` directly or
    // deeper under `folder`, sorted. Extension like ".txt".
    static std::vector<std::string> List(std::string_view folder, std::string_view extension);
    // The file behind a resource path with that extension, if any.
    static std::optional<std::filesystem::path> FindFile(std::string_view path, std::string_view extension);
    static void ClearCache();
};

// Builds scene objects from templates and descriptions.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);
inline GameObject* Instantiate(const Ref<Prefab>& prefab, Transform* parent = nullptr) {
    return prefab ? Instantiate(*prefab, parent) : nullptr;
}
inline GameObject* Instantiate(const Ref<Prefab>& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr) {
    return prefab ? Instantiate(*prefab, position, rotation, parent) : nullptr;
}
// A copy of a live object tree (fields copied as they were loaded; used for
// pooled objects that are cloned from an instance).
GameObject* InstantiateDescription(const Json& description, const std::string& sourceName, Transform* parent);

// Project-wide names: layers 0-31 and the first scene.
class Layers {
public:
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);
    // A bit mask of the named layers; unknown names are logged and skipped.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void SetName(int layer, std::string name);
};

struct ProjectSettings {
    std::string firstScene = "Bootstrap";
    float fixedTimestep = 0.02f;
    static const ProjectSettings& Get();
    static void Load();  // from project.json under the root
};

// Scene loading, polled once per frame.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : progress_; }
    bool failed() const { return failed_; }

private:
    friend class SceneManager;
    bool done_ = false;
    bool failed_ = false;
    float progress_ = 0;
};

class SceneManager {
public:
    // True when a scene of that name exists in the content.
    static bool Exists(std::string_view name);
    // Replaces every loaded scene at the end of this frame.
    static void LoadScene(std::string_view name);
    // Loads now, replacing everything; false (logged) if the scene is missing or broken.
    static bool LoadSceneImmediate(std::string_view name);
    // Adds the scene on top; it is read now and built at the end of a later
    // frame, so callers that poll once per frame see it done after frames.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
};

}  // namespace engine
