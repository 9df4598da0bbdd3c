#pragma once
// Building the campaign's levels. A level with a source (assets/Levels/
// <Scene>.json) becomes its scene (Scenes/<Scene>.json), its initial unit
// document (Resources/Levels/<Scene>.txt) under the output folder, and, when
// asked, a top-down map; a level whose scene is made by hand keeps its
// units under the scene's inactive root "Units" and gets its document from
// them. Every problem is logged with the file and the place, and a level
// with one writes nothing.

#include "core/levels/level_manager.h"
#include "tools/levelbuild/unit_catalogue.h"

#include <filesystem>

namespace levelbuild {

struct BuildPaths {
    std::filesystem::path assets;
    std::filesystem::path out;   // the generated content root
    std::filesystem::path maps;  // where maps go; empty: none
};

// `entry`: the level's record in the campaign, held to agree with the source; null outside it.
bool BuildFromSource(const std::filesystem::path& source, UnitCatalogue& catalogue, const BuildPaths& paths,
                     const Level* entry);

bool BuildFromHandMadeScene(const Level& level, const BuildPaths& paths);

}  // namespace levelbuild
