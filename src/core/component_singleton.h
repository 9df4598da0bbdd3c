#pragma once
// Base of the components of which the main scene holds exactly one. The
// instance is found on first use and cached; once destroyed, the next use
// searches again. A missing instance is logged at every access and reads as
// absent, so the caller fails (and is logged) on first use.

#include "platform/log/log.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

template <class T>
class ComponentSingleton : public engine::Component {
public:
    static engine::Ref<T> Instance() {
        if (!instance_) instance_ = engine::World::Current().FindObjectOfType<T>();
        if (!instance_) {
            engine::log::Error("В сцене нужен экземпляр {}, но он отсутствует.", engine::TypeRegistry::NameOf(typeid(T)));
        }
        return instance_;
    }

private:
    static inline engine::Ref<T> instance_;
};
