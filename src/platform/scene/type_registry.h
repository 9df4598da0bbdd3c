#pragma once
// Component types known to content files by name, with their fields. A
// component declares its fields once:
//
//   struct Door : Component {
//       float speed = 1;
//       Ref<GameObject> panel;
//       static void Reflect(Fields<Door>& f) { f("speed", &Door::speed)("panel", &Door::panel); }
//   };
//   TypeRegistry::Register<Door>("Door");
//
// and the loader fills them by name. Field codecs live in field_codec.h.

#include "platform/scene/field_codec.h"
#include "platform/scene/game_object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class GameObject;

template <class T>
class Fields {
public:
    struct Entry {
        std::string name;
        std::function<void(T&, const Json&, LoadContext&)> read;
    };

    // `C` is T or one of its bases, so a derived type can list its base's fields.
    template <class F, class C>
        requires std::is_base_of_v<C, T>
    Fields& operator()(std::string name, F C::*member) {
        entries_.push_back({std::move(name), [member](T& obj, const Json& j, LoadContext& ctx) {
                                FieldCodec<F>::Read(obj.*member, j, ctx);
                            }});
        return *this;
    }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

template <class T>
concept Reflected = requires(Fields<T>& f) { T::Reflect(f); };

// Records (and component bases) declare `template <class T> static void
// Reflect(Fields<T>&)` when derived types reuse their fields.

// Records with Reflect read as JSON objects, member by member.
template <Reflected T>
struct FieldCodec<T> {
    static void Read(T& value, const Json& j, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Fail("expected an object");
            return;
        }
        static const Fields<T> fields = [] {
            Fields<T> f;
            T::Reflect(f);
            return f;
        }();
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (auto& e : fields.entries()) {
                if (e.name == it.key()) {
                    auto scope = ctx.Enter(it.key());
                    e.read(value, it.value(), ctx);
                    known = true;
                    break;
                }
            }
            if (!known) ctx.Fail("unknown field '" + it.key() + "'");
        }
    }
};

class TypeRegistry {
public:
    struct Type {
        std::string name;
        std::function<Component*(GameObject&)> add;
        // Fills one named field; false when the type has no such field.
        std::function<bool(Component&, const std::string&, const Json&, LoadContext&)> readField;
    };

    template <class T>
    static void Register(std::string name) {
        Type t;
        t.name = name;
        t.add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
        t.readField = [](Component& c, const std::string& field, const Json& j, LoadContext& ctx) {
            if constexpr (Reflected<T>) {
                static const Fields<T> fields = [] {
                    Fields<T> f;
                    T::Reflect(f);
                    return f;
                }();
                for (auto& e : fields.entries()) {
                    if (e.name == field) {
                        e.read(static_cast<T&>(c), j, ctx);
                        return true;
                    }
                }
            }
            (void)c, (void)j, (void)ctx;
            return false;
        };
        Add(typeid(T), std::move(t));
    }

    static const Type* Find(const std::string& name);
    static std::string NameOf(const std::type_info& type);

private:
    static void Add(std::type_index id, Type t);
};

}  // namespace engine
