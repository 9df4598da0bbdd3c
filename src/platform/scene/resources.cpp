/*
 * Keeps one process-wide index from lower-case resource paths to files on disk and answers lookups
 * from it, without searching the folders again. SetRoot comes before AddRoot, because it empties
 * the index and the caches before it scans; AddRoot then only fills gaps. A lookup normalises its
 * path, picks the file by extension and reads it. Parsed templates are kept in the store, while
 * texts and data files are read anew at each call.
 */
#include "platform/scene/resources.h"

#include "platform/base/ascii_case.h"
#include "platform/base/read_file.h"
#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/scene/field_codec.h"
#include "platform/scene/project_settings.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Brings different spellings to one key: "\Prefabs\Ui" and "/prefabs/ui" both become "prefabs/ui".
// A trailing slash is kept.
std::string NormalizePath(std::string_view path) {
    std::string p = ToLower(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    while (!p.empty() && p.front() == '/') p.erase(p.begin());
    return p;
}

struct Store {
    fs::path root;
    std::vector<fs::path> roots;  // root first
    struct File {
        fs::path path;      // on disk
        fs::path relative;  // under its Resources folder, as spelled on disk
    };
    // lower-case resource path without extension -> extension -> file
    std::map<std::string, std::map<std::string, File>> index;
    // The map owns the templates and Load hands out pointers to them, so an entry must stay in
    // place until SetRoot or ClearCache drops it.
    std::map<std::string, std::unique_ptr<Prefab>> prefabs;
    std::set<std::string> reportedMissing;
};

Store& S() {
    static Store s;
    return s;
}

}  // namespace

const std::string& Prefab::name() const {
    static const std::string unnamed = "GameObject";
    auto it = description_.find("name");
    return it != description_.end() && it->is_string() ? it->get_ref<const std::string&>() : unnamed;
}

// The flag is set before decoding, so the pose is decoded at most once even if a value is bad. A
// key that is absent leaves the member at its initial value.
void Prefab::ReadPose() const {
    if (poseRead_) return;
    poseRead_ = true;
    LoadContext ctx(file_, nullptr);
    if (auto it = description_.find("position"); it != description_.end()) FieldCodec<Vec3>::Read(position_, *it, ctx);
    if (auto it = description_.find("rotation"); it != description_.end()) FieldCodec<Quat>::Read(rotation_, *it, ctx);
}

Vec3 Prefab::position() const {
    ReadPose();
    return position_;
}

Quat Prefab::rotation() const {
    ReadPose();
    return rotation_;
}

namespace {

// `overwrite` settles a clash of path and extension: true lets the file visited last win, false
// keeps what an earlier root has put there.
void IndexResources(const fs::path& dir, bool overwrite) {
    Store& s = S();
    fs::path res = dir / "Resources";
    std::error_code ec;
    if (!fs::is_directory(res, ec)) {
        log::Error("{}: no Resources folder; templates and texts will be missing", dir.string());
        return;
    }
    for (auto it = fs::recursive_directory_iterator(res, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file()) continue;
        fs::path rel = fs::relative(it->path(), res);
        std::string ext = ToLower(rel.extension().string());
        // "Ui/WinPanel.json" is filed under "ui/winpanel" and then ".json", so a text file with
        // the same stem shares the slot without a clash.
        std::string key = NormalizePath((rel.parent_path() / rel.stem()).generic_string());
        auto& slot = s.index[key];
        if (overwrite || !slot.count(ext)) slot[ext] = {it->path(), rel};
    }
}

}  // namespace

void Resources::SetRoot(const fs::path& assetsDir) {
    Store& s = S();
    s.root = assetsDir;
    s.roots = {assetsDir};
    s.index.clear();
    s.prefabs.clear();
    s.reportedMissing.clear();
    IndexResources(assetsDir, true);
    // Needs the root set above, since project.json is looked for under it.
    ProjectSettings::Load();
}

// Cached templates stay as they are. A path that was missing before can be found from now on,
// because Load does not remember misses except to log them once.
void Resources::AddRoot(const fs::path& dir) {
    S().roots.push_back(dir);
    IndexResources(dir, false);
}

const fs::path& Resources::Root() { return S().root; }

const std::vector<fs::path>& Resources::Roots() { return S().roots; }

std::optional<fs::path> Resources::FindFile(std::string_view path, std::string_view extension) {
    auto& idx = S().index;
    auto it = idx.find(NormalizePath(path));
    if (it == idx.end()) return std::nullopt;
    auto e = it->second.find(ToLower(extension));
    if (e == it->second.end()) return std::nullopt;
    return e->second.path;
}

Ref<Prefab> Resources::Load(std::string_view path) {
    Store& s = S();
    std::string key = NormalizePath(path);
    if (auto it = s.prefabs.find(key); it != s.prefabs.end()) return it->second.get();
    auto file = FindFile(key, ".json");
    if (!file) {
        if (s.reportedMissing.insert(key).second) log::Error("Resources: no template at '{}'", std::string(path));
        return nullptr;
    }
    auto json = ReadJsonFile(*file);
    if (!json) return nullptr;
    // The template keeps the path as its first caller spelled it; callers with another casing get
    // the same object. A file that failed to parse never gets here, so the next call tries it
    // again.
    auto prefab = std::make_unique<Prefab>(std::string(path), file->string(), std::move(*json));
    Prefab* raw = prefab.get();
    s.prefabs[key] = std::move(prefab);
    return raw;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = FindFile(path, ".txt");
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::optional<Json> Resources::LoadJson(std::string_view path) {
    auto file = FindFile(path, ".json");
    if (!file) {
        log::Error("Resources: no data file at '{}'", std::string(path));
        return std::nullopt;
    }
    return ReadJsonFile(*file);
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
    std::string prefix = NormalizePath(folder);
    // The closing slash keeps "ui" from matching "uikit/panel". An empty folder stays an empty
    // prefix, which matches every key.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::string ext = ToLower(extension);
    std::vector<std::string> out;
    for (auto& [key, files] : S().index) {
        if (key.rfind(prefix, 0) != 0) continue;
        auto it = files.find(ext);
        if (it == files.end()) continue;
        // Report the path with the file's own spelling.
        const fs::path& rel = it->second.relative;
        out.push_back((rel.parent_path() / rel.stem()).generic_string());
    }
    // The index is ordered by lower-case key but the results carry the disk spelling, so they need
    // their own sort: "Zed" comes before "apple".
    std::sort(out.begin(), out.end());
    return out;
}

// The index and the list of reported paths stay, so the next Load reads the file again without a
// new scan.
void Resources::ClearCache() { S().prefabs.clear(); }

}  // namespace engine
