#include "platform/scene/resources.h"

#include "platform/log/log.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string NormalizePath(std::string_view path) {
    std::string p = Lower(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    while (!p.empty() && p.front() == '/') p.erase(p.begin());
    return p;
}

struct Store {
    fs::path root;
    struct File {
        fs::path path;      // on disk
        fs::path relative;  // under its Resources folder, as spelled on disk
    };
    // lower-case resource path without extension -> extension -> file
    std::map<std::string, std::map<std::string, File>> index;
    std::map<std::string, std::unique_ptr<Prefab>> prefabs;
    std::set<std::string> reportedMissing;
    ProjectSettings project;
    std::array<std::string, 32> layers{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};

Store& S() {
    static Store s;
    return s;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<Json> ParseFile(const fs::path& file) {
    auto text = ReadFile(file);
    if (!text) {
        log::Error("{}: cannot read the file", file.string());
        return std::nullopt;
    }
    try {
        return Json::parse(*text);
    } catch (const Json::parse_error& e) {
        log::Error("{}: malformed JSON: {}", file.string(), e.what());
        return std::nullopt;
    }
}

}  // namespace

// --- load context and codecs ---------------------------------------------------

void LoadContext::Fail(const std::string& message) {
    ++errors_;
    log::Error("{}: {}: {}", file_, Where(), message);
}

std::string LoadContext::Where() const {
    std::string w;
    for (auto& part : where_) {
        if (!w.empty() && part.front() != '[' && part.front() != '.') w += '/';
        w += part;
    }
    return w.empty() ? "(top)" : w;
}

GameObject* LoadContext::Resolve(const std::string& path) {
    if (path.empty()) return nullptr;
    if (root_) {
        if (path == ".") return root_;
        Transform* t = root_->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // Scene files: the first part names a root object of the scene.
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* go : sceneRoots_) {
        if (go->name() != first) continue;
        if (slash == std::string::npos) return go;
        if (Transform* t = go->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, size_t* count) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    if (count) *count = j.size();
    return true;
}

void FieldCodec<Quat>::Read(Quat& q, const Json& j, LoadContext& ctx) {
    float f[3];
    if (ReadFloats(j, f, 3, 3, nullptr)) {
        q = Quat::Euler(f[0], f[1], f[2]);
    } else if (j.is_object() && j.contains("x") && j.contains("y") && j.contains("z") && j.contains("w") &&
               j["x"].is_number() && j["y"].is_number() && j["z"].is_number() && j["w"].is_number()) {
        q = Quat{j["x"].get<float>(), j["y"].get<float>(), j["z"].get<float>(), j["w"].get<float>()}.Normalized();
    } else {
        ctx.Fail("expected Euler angles [x, y, z] or {\"x\", \"y\", \"z\", \"w\"}");
    }
}

void FieldCodec<Color>::Read(Color& c, const Json& j, LoadContext& ctx) {
    float f[4] = {1, 1, 1, 1};
    size_t n = 0;
    if (ReadFloats(j, f, 3, 4, &n)) {
        c = {f[0], f[1], f[2], n == 4 ? f[3] : 1.0f};
        return;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9) &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            auto byte = [&](size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
            c = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
            return;
        }
    }
    ctx.Fail("expected a colour [r, g, b(, a)] or \"#rrggbb(aa)\"");
}

void FieldCodec<Ref<GameObject>>::Read(Ref<GameObject>& v, const Json& j, LoadContext& ctx) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) {
        ctx.Fail("expected an object path");
        return;
    }
    GameObject* go = ctx.Resolve(j.get<std::string>());
    if (!go) ctx.Fail("no object at path '" + j.get<std::string>() + "'");
    v = go;
}

Component* FindComponentForField(GameObject* go, const std::type_info&, bool (*matches)(Component*)) {
    for (auto& c : go->components()) {
        if (matches(c.get())) return c.get();
    }
    return nullptr;
}

void FieldCodec<Ref<Prefab>>::Read(Ref<Prefab>& v, const Json& j, LoadContext& ctx) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) {
        ctx.Fail("expected a resource path");
        return;
    }
    v = Resources::Load(j.get<std::string>());
    if (!v) ctx.Fail("no template at resource path '" + j.get<std::string>() + "'");
}

// --- type registry -------------------------------------------------------------

namespace {
struct Types {
    std::map<std::string, TypeRegistry::Type> byName;
    std::map<std::type_index, std::string> names;
};
Types& T() {
    static Types t;
    return t;
}
}  // namespace

void TypeRegistry::Add(std::type_index id, Type t) {
    T().names[id] = t.name;
    T().byName[t.name] = std::move(t);
}

const TypeRegistry::Type* TypeRegistry::Find(const std::string& name) {
    auto it = T().byName.find(name);
    return it == T().byName.end() ? nullptr : &it->second;
}

std::string TypeRegistry::NameOf(const std::type_info& type) {
    auto it = T().names.find(type);
    return it == T().names.end() ? DemangledName(type) : it->second;
}

// --- building objects ------------------------------------------------------------

namespace {

struct PendingFields {
    Ref<Component> component;
    const TypeRegistry::Type* type;
    const Json* description;
    std::string file;
    std::string where;
    Ref<GameObject> root;  // null for scene files
};

class Builder {
public:
    explicit Builder(std::vector<GameObject*>* sceneRoots) : sceneRoots_(sceneRoots) {}

    // `templateRoot` is what this object's references start from (null in a
    // scene file: the scene's roots); a template's own root starts its own.
    GameObject* Build(const Json& d, Transform* parent, const std::string& file, GameObject* templateRoot,
                      const std::string& where, int depth, bool isTemplateRoot) {
        LoadContext ctx(file, templateRoot);
        auto scope = ctx.Enter(where);
        if (depth > 32) {
            ctx.Fail("templates nest too deeply (a template that contains itself?)");
            return nullptr;
        }
        if (!d.is_object()) {
            ctx.Fail("expected an object description");
            return nullptr;
        }

        GameObject* go = nullptr;
        GameObject* ownRoot = templateRoot;
        if (auto it = d.find("prefab"); it != d.end()) {
            // An instance of another template; its own references stay relative to it.
            if (!it->is_string()) {
                ctx.Fail("\"prefab\" must be a resource path");
                return nullptr;
            }
            Ref<Prefab> p = Resources::Load(it->get<std::string>());
            if (!p) {
                ctx.Fail("no template at resource path '" + it->get<std::string>() + "'");
                return nullptr;
            }
            go = Build(p->description(), parent, p->file(), nullptr, p->name(), depth + 1, true);
            if (!go) return nullptr;
        } else {
            go = World::Current().CreateObject(d.value("name", std::string("GameObject")), parent);
        }
        // What this entry adds (its own components and children) belongs to the file it is written in.
        if (isTemplateRoot) ownRoot = go;
        if (!parent && sceneRoots_ && depth == 0) sceneRoots_->push_back(go);
        ctx.SetRoot(ownRoot);

        ApplyObjectFields(*go, d, ctx);

        if (auto it = d.find("components"); it != d.end()) {
            if (!it->is_array()) {
                ctx.Fail("\"components\" must be a list");
            } else {
                for (size_t i = 0; i < it->size(); ++i) AddComponent(*go, (*it)[i], ctx, ownRoot, i);
            }
        }
        if (auto it = d.find("children"); it != d.end()) {
            if (!it->is_array()) {
                ctx.Fail("\"children\" must be a list");
            } else {
                for (auto& child : *it) {
                    std::string childName = child.is_object() ? child.value("name", std::string("?")) : "?";
                    Build(child, &go->transform(), file, ownRoot, ctx.Where() + "/" + childName, depth + 1, false);
                }
            }
        }
        return go;
    }

    void ReadAllFields() {
        for (auto& p : pending_) {
            Component* c = p.component.get();
            if (!c) continue;
            LoadContext ctx(p.file, p.root.get());
            if (sceneRoots_ && !p.root) ctx.SetSceneRoots(*sceneRoots_);
            auto scope = ctx.Enter(p.where);
            for (auto it = p.description->begin(); it != p.description->end(); ++it) {
                if (it.key() == "type" || it.key() == "enabled") continue;
                auto field = ctx.Enter("." + it.key());
                if (!p.type->readField(*c, it.key(), it.value(), ctx)) {
                    ctx.Fail("component " + p.type->name + " has no field '" + it.key() + "'");
                }
            }
        }
    }

private:
    void ApplyObjectFields(GameObject& go, const Json& d, LoadContext& ctx) {
        static const std::set<std::string> known{"name", "tag", "layer", "active", "static", "position",
                                                 "rotation", "scale", "components", "children", "prefab"};
        for (auto it = d.begin(); it != d.end(); ++it) {
            if (!known.count(it.key())) ctx.Fail("unknown object field '" + it.key() + "'");
        }
        if (auto it = d.find("name"); it != d.end() && it->is_string()) go.SetName(it->get<std::string>());
        if (auto it = d.find("tag"); it != d.end()) {
            if (it->is_string()) go.SetTag(it->get<std::string>());
            else ctx.Fail("\"tag\" must be a string");
        }
        if (auto it = d.find("layer"); it != d.end()) {
            int layer = it->is_number_integer() ? it->get<int>()
                        : it->is_string()       ? Layers::NameToLayer(it->get<std::string>())
                                                : -1;
            if (layer < 0 || layer > 31) ctx.Fail("unknown layer " + it->dump());
            else go.SetLayer(layer);
        }
        if (auto it = d.find("static"); it != d.end()) {
            bool s = false;
            FieldCodec<bool>::Read(s, *it, ctx);
            go.SetStatic(s);
        }
        Transform& t = go.transform();
        if (auto it = d.find("position"); it != d.end()) {
            Vec3 p = t.localPosition();
            FieldCodec<Vec3>::Read(p, *it, ctx);
            t.SetLocalPosition(p);
        }
        if (auto it = d.find("rotation"); it != d.end()) {
            Quat q = t.localRotation();
            FieldCodec<Quat>::Read(q, *it, ctx);
            t.SetLocalRotation(q);
        }
        if (auto it = d.find("scale"); it != d.end()) {
            Vec3 s = t.localScale();
            FieldCodec<Vec3>::Read(s, *it, ctx);
            t.SetLocalScale(s);
        }
        if (auto it = d.find("active"); it != d.end()) {
            bool a = true;
            FieldCodec<bool>::Read(a, *it, ctx);
            go.SetActive(a);
        }
    }

    void AddComponent(GameObject& go, const Json& c, LoadContext& ctx, GameObject* root, size_t index) {
        auto scope = ctx.Enter("components[" + std::to_string(index) + "]");
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            ctx.Fail("a component needs a \"type\" name");
            return;
        }
        std::string typeName = c["type"].get<std::string>();
        const TypeRegistry::Type* type = TypeRegistry::Find(typeName);
        if (!type) {
            ctx.Fail("unknown component type '" + typeName + "'");
            return;
        }
        Component* comp = type->add(go);
        if (auto it = c.find("enabled"); it != c.end()) {
            bool e = true;
            FieldCodec<bool>::Read(e, *it, ctx);
            comp->SetEnabled(e);
        }
        pending_.push_back({comp, type, &c, ctx.file(), ctx.Where() + "(" + typeName + ")", root});
    }

    std::vector<GameObject*>* sceneRoots_;
    std::vector<PendingFields> pending_;
};

GameObject* BuildTemplate(const Json& d, const std::string& file, const std::string& name, Transform* parent,
                          const Vec3* position, const Quat* rotation) {
    World& w = World::Current();
    w.BeginConstruction();
    Builder b(nullptr);
    GameObject* root = b.Build(d, parent, file, nullptr, name, 0, true);
    if (root) {
        if (position) root->transform().SetPosition(*position);
        if (rotation) root->transform().SetRotation(*rotation);
        b.ReadAllFields();
    }
    w.EndConstruction(root);
    return root;
}

}  // namespace

const std::string& Prefab::name() const {
    static const std::string unnamed = "GameObject";
    auto it = description_.find("name");
    return it != description_.end() && it->is_string() ? it->get_ref<const std::string&>() : unnamed;
}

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

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return BuildTemplate(prefab.description(), prefab.file(), prefab.name(), parent, nullptr, nullptr);
}

GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
    return BuildTemplate(prefab.description(), prefab.file(), prefab.name(), parent, &position, &rotation);
}

GameObject* InstantiateDescription(const Json& description, const std::string& sourceName, Transform* parent) {
    return BuildTemplate(description, sourceName, description.value("name", std::string("GameObject")), parent,
                         nullptr, nullptr);
}

// --- resources -----------------------------------------------------------------------

namespace {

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
        std::string ext = Lower(rel.extension().string());
        std::string key = NormalizePath((rel.parent_path() / rel.stem()).generic_string());
        auto& slot = s.index[key];
        if (overwrite || !slot.count(ext)) slot[ext] = {it->path(), rel};
    }
}

}  // namespace

void Resources::SetRoot(const fs::path& assetsDir) {
    Store& s = S();
    s.root = assetsDir;
    s.index.clear();
    s.prefabs.clear();
    s.reportedMissing.clear();
    IndexResources(assetsDir, true);
    ProjectSettings::Load();
}

void Resources::AddRoot(const fs::path& dir) { IndexResources(dir, false); }

const fs::path& Resources::Root() { return S().root; }

std::optional<fs::path> Resources::FindFile(std::string_view path, std::string_view extension) {
    auto& idx = S().index;
    auto it = idx.find(NormalizePath(path));
    if (it == idx.end()) return std::nullopt;
    auto e = it->second.find(Lower(extension));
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
    auto json = ParseFile(*file);
    if (!json) return nullptr;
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
    return ParseFile(*file);
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
    std::string prefix = NormalizePath(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::string ext = Lower(extension);
    std::vector<std::string> out;
    for (auto& [key, files] : S().index) {
        if (key.rfind(prefix, 0) != 0) continue;
        auto it = files.find(ext);
        if (it == files.end()) continue;
        // Report the path with the file's own spelling.
        const fs::path& rel = it->second.relative;
        out.push_back((rel.parent_path() / rel.stem()).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void Resources::ClearCache() { S().prefabs.clear(); }

// --- layers and project settings ---------------------------------------------------------

int Layers::NameToLayer(std::string_view name) {
    auto& l = S().layers;
    for (size_t i = 0; i < l.size(); ++i) {
        if (!l[i].empty() && l[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? S().layers[static_cast<size_t>(layer)] : std::string();
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        if (l < 0) log::Error("Layers: unknown layer '{}'", std::string(n));
        else mask |= 1u << l;
    }
    return mask;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) S().layers[static_cast<size_t>(layer)] = std::move(name);
}

const ProjectSettings& ProjectSettings::Get() { return S().project; }

void ProjectSettings::Load() {
    Store& s = S();
    s.project = {};
    fs::path file = s.root / "project.json";
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    auto j = ParseFile(file);
    if (!j || !j->is_object()) return;
    LoadContext ctx(file.string(), nullptr);
    if (auto it = j->find("firstScene"); it != j->end()) FieldCodec<std::string>::Read(s.project.firstScene, *it, ctx);
    if (auto it = j->find("fixedTimestep"); it != j->end()) FieldCodec<float>::Read(s.project.fixedTimestep, *it, ctx);
    if (auto it = j->find("layers"); it != j->end() && it->is_object()) {
        for (auto l = it->begin(); l != it->end(); ++l) {
            int index = -1;
            try {
                index = std::stoi(l.key());
            } catch (...) {
            }
            if (index < 0 || index > 31 || !l->is_string()) ctx.Fail("bad layer entry '" + l.key() + "'");
            else Layers::SetName(index, l->get<std::string>());
        }
    }
}

// --- scenes ---------------------------------------------------------------------------------

namespace {

fs::path SceneFile(std::string_view name) {
    fs::path dir = S().root / "Scenes";
    fs::path exact = dir / (std::string(name) + ".json");
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact;
    if (fs::is_directory(dir, ec)) {
        for (auto& e : fs::directory_iterator(dir, ec)) {
            if (e.path().extension() == ".json" && EqualsIgnoreCase(e.path().stem().string(), name)) return e.path();
        }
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
    if (auto it = j.find("settings"); it != j.end()) scene->SetSettings(*it);
    Scene* previousActive = w.ActiveScene();
    w.SetActiveScene(scene);
    std::vector<GameObject*> roots;
    w.BeginConstruction();
    Builder b(&roots);
    if (auto it = j.find("objects"); it != j.end() && it->is_array()) {
        for (auto& o : *it) {
            std::string n = o.is_object() ? o.value("name", std::string("?")) : "?";
            b.Build(o, nullptr, file.string(), nullptr, n, 0, false);
        }
    }
    b.ReadAllFields();
    w.EndConstruction(nullptr);
    // Callbacks run once every root of the scene exists.
    for (GameObject* root : roots) {
        w.BeginConstruction();
        w.EndConstruction(root);
    }
    w.SetActiveScene(previousActive == scene ? nullptr : previousActive);
    if (w.Scenes().size() == 1) w.SetActiveScene(scene);
    w.NotifySceneLoaded(*scene);
    return scene;
}

std::optional<Json> ReadScene(std::string_view name, fs::path* fileOut) {
    fs::path file = SceneFile(name);
    if (file.empty()) {
        log::Error("Scene '{}' not found in {}", std::string(name), (S().root / "Scenes").string());
        return std::nullopt;
    }
    *fileOut = file;
    return ParseFile(file);
}

}  // namespace

bool SceneManager::Exists(std::string_view name) { return !SceneFile(name).empty(); }

bool SceneManager::LoadSceneImmediate(std::string_view name) {
    fs::path file;
    auto j = ReadScene(name, &file);
    if (!j) return false;
    World& w = World::Current();
    while (!w.Scenes().empty()) w.UnloadScene(w.Scenes().back().get());
    w.SetActiveScene(nullptr);
    BuildScene(file.stem().string(), file, *j);
    return true;
}

void SceneManager::LoadScene(std::string_view name) {
    std::string n(name);
    World::Current().Defer([n] { LoadSceneImmediate(n); });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    fs::path file;
    auto j = ReadScene(name, &file);
    if (!j) {
        op->failed_ = true;
        op->done_ = true;
        return op;
    }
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
    World::Current().Defer([op, n] {
        World& w = World::Current();
        if (Scene* s = w.FindScene(n)) w.UnloadScene(s);
        else log::Error("Scene '{}' is not loaded; nothing to unload", n);
        op->done_ = true;
    });
    return op;
}

}  // namespace engine
