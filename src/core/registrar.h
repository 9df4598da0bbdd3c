#pragma once
// What each folder adds to the game, through its one entry point
// (`RegisterWeapons(Registrar&)` in weapons/register.cpp, and so on): its
// component types, known to content files by name at once, and installers
// for what it sets up in every world the game runs in (physics rules,
// systems). The game root calls the entry points from one list.

#include "platform/scene/type_registry.h"

#include <string>
#include <vector>

namespace engine {
class World;
}

class Registrar {
public:
    using Installer = void (*)(engine::World&);

    template <class T>
    void Type(std::string name) {
        engine::TypeRegistry::Register<T>(std::move(name));
    }
    void Install(Installer installer) { installers_.push_back(installer); }

    // Runs every installer, in registration order.
    void InstallInto(engine::World& world) const {
        for (Installer install : installers_) install(world);
    }

private:
    std::vector<Installer> installers_;
};
