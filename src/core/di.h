#pragma once
// The service registry: one object per run-time type, created on first
// request when nobody registered one. Plain objects register themselves from
// their constructors; components are found in the loaded scenes.
// Registrations are not owned, except objects the registry itself constructs.
// The registry belongs to the current world and dies with it, so a second
// world starts with an empty one.

#include "platform/log/log.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

class DI {
public:
    // Registers `obj` under its run-time type; a type already registered keeps its object.
    template <class T>
    static void Add(T* obj) {
        if (!obj) return;
        Map().try_emplace(TypeOf(obj), Entry::Plain(MostDerived(obj)));
    }

    // Drops the registration of `obj`'s run-time type if `obj` is what it
    // holds: an object that lost the first-add race leaves the winner alone.
    template <class T>
    static void Remove(T* obj) {
        // An owned object's destructor lands here while its registry is torn down.
        Registry* r = obj ? Find() : nullptr;
        if (!r) return;
        auto it = r->map.find(TypeOf(obj));
        if (it != r->map.end() && it->second.object == MostDerived(obj)) r->map.erase(it);
    }

    // The registered object, constructing one if needed. Absent (nullptr) for a
    // component type that no loaded scene holds.
    template <class T>
    static T* Resolve() {
        auto& map = Map();
        if (auto it = map.find(typeid(T)); it != map.end()) {
            Entry& e = it->second;
            if (e.placeholder) throw std::runtime_error("Cyclic dependency detected in " + Name<T>());
            if (!e.isComponent) return static_cast<T*>(e.object);
            if (auto* live = e.component.get()) return dynamic_cast<T*>(live);
            map.erase(it);  // its component was destroyed: search again
        }
        return AddCreate<T>();
    }

    // Creates, registers and returns the object for T.
    template <class T>
    static T* AddCreate() {
        auto& map = Map();
        map[typeid(T)] = Entry::Placeholder();
        Entry made = CreateInstance<T>();
        T* result = made.component ? dynamic_cast<T*>(made.component.get()) : static_cast<T*>(made.owned.get());
        if (!result) {
            map.erase(typeid(T));
            return nullptr;
        }
        map[typeid(T)] = std::move(made);
        return result;
    }

    // Forgets every registration (tests start from a clean registry). The
    // entries leave the map before the owned objects die, since their
    // destructors may remove themselves.
    static void Clear() {
        if (Registry* r = Find()) {
            auto doomed = std::exchange(r->map, {});
        }
    }

private:
    struct Entry {
        void* object = nullptr;  // the most derived object, which Remove compares
        bool placeholder = false;
        bool isComponent = false;
        engine::Ref<engine::Component> component;  // components read absent once destroyed
        std::shared_ptr<void> owned;               // objects the registry constructed

        static Entry Plain(void* o) { return {o, false, false, {}, {}}; }
        static Entry Placeholder() { return {nullptr, true, false, {}, {}}; }
    };

    template <class T>
    static Entry CreateInstance() {
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            auto found = engine::World::Current().FindObjectsOfType<T>(true);
            for (T* c : found) {
                engine::log::Error("> {0} > {1}", Name<T>(), found.size());
                return {MostDerived(c), false, true, engine::Ref<engine::Component>(c), {}};
            }
            return {};
        } else {
            static_assert(std::is_default_constructible_v<T>, "DI constructs plain types with their default constructor");
            auto owned = std::make_shared<T>();
            return {MostDerived(owned.get()), false, false, {}, std::static_pointer_cast<void>(owned)};
        }
    }

    template <class T>
    static std::type_index TypeOf(T* obj) {
        if constexpr (std::is_polymorphic_v<T>) return typeid(*obj);
        else return typeid(T);
    }
    template <class T>
    static void* MostDerived(T* obj) {
        if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<void*>(obj);
        else return obj;
    }
    template <class T>
    static std::string Name() {
        return engine::TypeRegistry::NameOf(typeid(T));
    }

    struct Registry {
        std::unordered_map<std::type_index, Entry> map;
        ~Registry() { auto doomed = std::exchange(map, {}); }
    };
    static std::unordered_map<std::type_index, Entry>& Map() { return engine::World::Current().Local<Registry>().map; }
    static Registry* Find() {
        return engine::World::HasCurrent() ? engine::World::Current().FindLocal<Registry>() : nullptr;
    }
};
