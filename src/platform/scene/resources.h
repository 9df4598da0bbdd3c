#pragma once
// The index of content read at run time from the assets folder: templates by
// resource path (case-insensitive, cached), text resources, data files and
// every resource of a kind under a folder.
//
//   assets/Resources/<path>.json   templates (one object tree) and data files
//   assets/Resources/<path>.txt    text (language files, key configuration)
//
// Building objects from templates is template_builder.h; scenes are
// scene_manager.h; project.json is project_settings.h.

#include "platform/math/quat.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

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
    // A further content folder whose Resources/ and Scenes/ are searched too:
    // what the build generates (synthesised sounds, level scenes). Files of
    // the main root win on a clash.
    static void AddRoot(const std::filesystem::path& dir);
    static const std::filesystem::path& Root();
    // The main root, then the added ones in order.
    static const std::vector<std::filesystem::path>& Roots();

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

}  // namespace engine
