#pragma once
// How each kind of field is read from content: numbers, strings, bools,
// vectors ([x, y, z]), rotations (Euler degrees [x, y, z] or a quaternion
// {"x","y","z","w"}), colours ([r, g, b, a] or "#rrggbb[aa]"), lists, enums
// by name, references to objects of the same template (a path relative to
// the template root, "" for none) and references to other templates (a
// resource path).

#include "platform/base/ascii_case.h"
#include "platform/math/quat.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Component;
class Prefab;

// Where the loader is: the file, the path inside it, and the object that
// relative references start from. Errors name all three.
class LoadContext {
public:
    LoadContext(std::string file, GameObject* root) : file_(std::move(file)), root_(root) {}

    void Fail(const std::string& message);
    int errors() const { return errors_; }
    const std::string& file() const { return file_; }
    std::string Where() const;
    GameObject* root() const { return root_; }
    void SetRoot(GameObject* root) { root_ = root; }
    GameObject* Resolve(const std::string& path);
    // Scene files: references start at the scene's root objects.
    void SetSceneRoots(std::vector<GameObject*> roots) { sceneRoots_ = std::move(roots); }

    class Scope {
    public:
        Scope(LoadContext& ctx, std::string part) : ctx_(ctx) { ctx_.where_.push_back(std::move(part)); }
        ~Scope() { ctx_.where_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& ctx_;
    };
    [[nodiscard]] Scope Enter(std::string part) { return Scope(*this, std::move(part)); }
    // A list element: "[index]" right after the list's own part.
    [[nodiscard]] Scope EnterIndex(size_t index);

private:
    std::string file_;
    GameObject* root_;
    std::vector<std::string> where_;
    std::vector<GameObject*> sceneRoots_;
    int errors_ = 0;
};

template <class T, class Enable = void>
struct FieldCodec;  // no codec: a compile error names the field type

// The number `j` holds as a T; nothing when it is not a number of that kind or
// does not fit (a whole number where T is whole, within T's range), since
// converting a number that does not fit is undefined.
template <class T>
std::optional<T> NumberAs(const Json& j) {
    if constexpr (std::is_integral_v<T>) {
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if (std::in_range<T>(u)) return static_cast<T>(u);
        } else if (j.is_number_integer()) {
            const auto i = j.get<std::int64_t>();
            if (std::in_range<T>(i)) return static_cast<T>(i);
        }
        return std::nullopt;
    } else {
        if (!j.is_number()) return std::nullopt;
        const double d = j.get<double>();
        if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max()))) return std::nullopt;
        return static_cast<T>(d);
    }
}

template <>
struct FieldCodec<bool> {
    static void Read(bool& v, const Json& j, LoadContext& ctx) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer()) v = j.get<std::int64_t>() != 0;
        else ctx.Fail("expected true or false");
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(T& v, const Json& j, LoadContext& ctx) {
        if (!j.is_number()) {
            ctx.Fail("expected a number");
        } else if (std::is_integral_v<T> && !j.is_number_integer()) {
            ctx.Fail("expected a whole number");
        } else if (auto n = NumberAs<T>(j)) {
            v = *n;
        } else {
            ctx.Fail(j.dump() + " is out of range");
        }
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& v, const Json& j, LoadContext& ctx) {
        if (j.is_string()) v = j.get<std::string>();
        else ctx.Fail("expected a string");
    }
};

bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, size_t* count);
// Why a list of floats could not be read: a number in it that does not fit a
// float, or else the expected `shape`.
void FailFloats(const Json& j, LoadContext& ctx, const char* shape);

template <>
struct FieldCodec<Vec2> {
    static void Read(Vec2& v, const Json& j, LoadContext& ctx) {
        float f[2];
        if (ReadFloats(j, f, 2, 2, nullptr)) v = {f[0], f[1]};
        else FailFloats(j, ctx, "expected [x, y]");
    }
};

template <>
struct FieldCodec<Vec3> {
    static void Read(Vec3& v, const Json& j, LoadContext& ctx) {
        float f[3];
        if (ReadFloats(j, f, 3, 3, nullptr)) v = {f[0], f[1], f[2]};
        else FailFloats(j, ctx, "expected [x, y, z]");
    }
};

template <>
struct FieldCodec<Quat> {
    static void Read(Quat& q, const Json& j, LoadContext& ctx);
};

template <>
struct FieldCodec<Color> {
    static void Read(Color& c, const Json& j, LoadContext& ctx);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Fail("expected a list");
            return;
        }
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            auto scope = ctx.EnterIndex(i);
            FieldCodec<T>::Read(v[i], j[i], ctx);
        }
    }
};

// Enums read by name (any case) or number. Give each enum read from content
//   template <> struct EnumNames<MyEnum> { static constexpr std::pair<MyEnum, const char*> values[] = {...}; };
template <class E>
struct EnumNames;

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& v, const Json& j, LoadContext& ctx) {
        if (j.is_number_integer()) {
            if (auto n = NumberAs<std::underlying_type_t<E>>(j)) v = static_cast<E>(*n);
            else ctx.Fail(j.dump() + " is out of range");
            return;
        }
        if (j.is_string()) {
            auto s = j.get<std::string>();
            for (auto& [value, name] : EnumNames<E>::values) {
                if (EqualsIgnoringCase(s, name)) {
                    v = value;
                    return;
                }
            }
            std::string names;
            for (auto& [value, name] : EnumNames<E>::values) {
                if (!names.empty()) names += ", ";
                names += name;
            }
            ctx.Fail("unknown value '" + s + "' (expected one of: " + names + ")");
            return;
        }
        ctx.Fail("expected a name");
    }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static void Read(Ref<GameObject>& v, const Json& j, LoadContext& ctx);
};

Component* FindComponentForField(GameObject* go, const std::type_info& type, bool (*matches)(Component*));

// A reference to a component of the same template: the path of its object;
// the first component of the field's type on that object.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(Ref<T>& v, const Json& j, LoadContext& ctx) {
        Ref<GameObject> go;
        FieldCodec<Ref<GameObject>>::Read(go, j, ctx);
        if (!go) {
            v = nullptr;
            return;
        }
        Component* c = FindComponentForField(go.get(), typeid(T),
                                             [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
        if (!c) {
            ctx.Fail("object '" + j.get<std::string>() + "' has no " + DemangledName(typeid(T)));
            return;
        }
        v = Ref<T>(dynamic_cast<T*>(c));
    }
};

template <>
struct FieldCodec<Ref<Prefab>> {
    static void Read(Ref<Prefab>& v, const Json& j, LoadContext& ctx);
};

}  // namespace engine
