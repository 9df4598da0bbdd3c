#pragma once
// Switches a list of objects with its own component: enabling it wakes
// them, disabling it (or deactivating its object) puts them to sleep.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

#include <vector>

class MegaEnabler : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Objects;

    static void Reflect(engine::Fields<MegaEnabler>& f) { f("Objects", &MegaEnabler::Objects); }

protected:
    void OnEnable() override { SetAll(true); }
    void OnDisable() override { SetAll(false); }

private:
    void SetAll(bool active) {
        for (auto& o : Objects) {
            if (o) o->SetActive(active);
        }
    }
};
