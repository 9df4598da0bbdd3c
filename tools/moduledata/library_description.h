#pragma once
// The module library description that level designers write: prototypes with
// their faces, flags and meshes (see docs/procmap.md). PrepareModuleData turns
// it into the module data content file the map loads.

#include "procmap/module.h"
#include "procmap/module_prototype.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moduledata {

struct LibraryDescription {
    std::vector<procmap::ModulePrototype> Prototypes;
    // Per prototype: it gave no connectors, so they come from its mesh.
    std::vector<bool> Guessed;
};

// Problems are logged and give nothing.
std::optional<LibraryDescription> ReadLibraryDescription(std::string_view text, std::string_view source);
std::optional<LibraryDescription> LoadLibraryDescription(const std::string& path);

// Guesses the connectors of the prototypes that gave none, in library order,
// then builds the module list. Nothing (logged) when a module cannot be
// reached from some direction.
std::optional<procmap::ModuleData> PrepareModuleData(LibraryDescription library);

}  // namespace moduledata
