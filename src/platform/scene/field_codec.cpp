/*
 * Turns JSON values into typed fields and reports those it cannot read. LoadContext keeps the
 * loader's position as a stack of parts that scopes push and pop, so Fail can log the place and
 * count the error while loading goes on. Rotations and colours try one JSON shape after another
 * and call FailFloats when none fits, leaving the field as it was. Object references go through
 * LoadContext::Resolve, so the root or the scene roots must be set before such fields are read;
 * template references go to Resources.
 */
#include "platform/scene/field_codec.h"

#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"

#include <algorithm>

namespace engine {

void LoadContext::Fail(const std::string& message) {
    ++errors_;
    log::Error("{}: {}: {}", file_, Where(), message);
}

LoadContext::Scope LoadContext::EnterIndex(size_t index) { return Enter(fmt::format("[{}]", index)); }

// Parts are joined with '/', except those starting with '[' or '.', which attach directly:
// "items", "[2]", "color" gives "items[2]/color".
std::string LoadContext::Where() const {
    std::string w;
    for (auto& part : where_) {
        if (!w.empty() && part.front() != '[' && part.front() != '.') w += '/';
        w += part;
    }
    return w.empty() ? "(top)" : w;
}

// With a root set, paths are relative to it and "." is the root itself; the scene roots are
// consulted only when there is no root.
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
        // A miss here does not end the search: several roots may share a name, and a later one may
        // hold the rest of the path.
        if (Transform* t = go->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

// `out` needs room for maxCount floats. On failure it may already be partly overwritten and
// `count` is untouched, so callers read into a local array first.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, size_t* count) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        auto f = NumberAs<float>(j[i]);
        if (!f) return false;
        out[i] = *f;
    }
    if (count) *count = j.size();
    return true;
}

void FailFloats(const Json& j, LoadContext& ctx, const char* shape) {
    if (j.is_structured()) {
        for (const Json& e : j) {
            if (e.is_number() && !NumberAs<float>(e)) {
                ctx.Fail(e.dump() + " is out of range");
                return;
            }
        }
    }
    ctx.Fail(shape);
}

namespace {

// {"x", "y", "z", "w"}, all numbers that fit a float.
std::optional<Quat> ReadQuaternion(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    float f[4];
    const char* names[4] = {"x", "y", "z", "w"};
    for (int i = 0; i < 4; ++i) {
        auto it = j.find(names[i]);
        auto n = it == j.end() ? std::nullopt : NumberAs<float>(*it);
        if (!n) return std::nullopt;
        f[i] = *n;
    }
    return Quat{f[0], f[1], f[2], f[3]}.Normalized();
}

}  // namespace

void FieldCodec<Quat>::Read(Quat& q, const Json& j, LoadContext& ctx) {
    float f[3];
    if (ReadFloats(j, f, 3, 3, nullptr)) {
        q = Quat::Euler(f[0], f[1], f[2]);
    } else if (auto read = ReadQuaternion(j)) {
        q = *read;
    } else {
        FailFloats(j, ctx, "expected Euler angles [x, y, z] or {\"x\", \"y\", \"z\", \"w\"}");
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
            // Two hex digits at `i` become 0 to 1: in "#ff8000", byte(1) is 255/255 = 1 and
            // byte(3) is 128/255, about 0.5. The digit check above keeps std::stoi from throwing.
            auto byte = [&](size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
            c = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
            return;
        }
    }
    FailFloats(j, ctx, "expected a colour [r, g, b(, a)] or \"#rrggbb(aa)\"");
}

// Null and "" clear the reference without an error. A value of the wrong kind leaves `v` alone,
// while a path that resolves to nothing both reports an error and clears it.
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

}  // namespace engine
