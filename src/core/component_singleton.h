#pragma once
// Base of the components of which the main scene holds exactly one. The
// instance is found on first use and cached; once destroyed, or when another
// world is current, the next use searches again. A missing instance is logged
// at every access and reads as absent, so the caller fails (and is logged) on
// first use. `Base` lets a singleton extend another component (the game root
// extends the data its subsystems read).

#include "platform/log/log.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

template <class T, class Base = engine::Component>
class ComponentSingleton : public Base {
public:
    static engine::Ref<T> Instance() {
        engine::World& world = engine::World::Current();
        if (!instance_ || world_ != &world) {
            instance_ = world.FindObjectOfType<T>();
            world_ = &world;
        }
        if (!instance_) {
            engine::log::Error("В сцене нужен экземпляр {}, но он отсутствует.", engine::TypeRegistry::NameOf(typeid(T)));
        }
        return instance_;
    }

private:
    static inline engine::Ref<T> instance_;
    static inline const engine::World* world_ = nullptr;  // where instance_ was found; compared, never used
};
