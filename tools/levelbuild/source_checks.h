#pragma once
// The checks a source passes before anything is built from it: every brush
// has a shape and a known material, every placed thing a unique id, a known
// kind and the settings its kind needs, every wire a unit to reach, every
// culling trigger a section that exists, and the level a way out.

#include "tools/levelbuild/level_source.h"
#include "tools/levelbuild/problems.h"
#include "tools/levelbuild/unit_catalogue.h"

namespace levelbuild {

// The place of a placed thing in problem lines: "units[3] 'red-door'".
std::string UnitPlace(const LevelSource& source, const SourceUnit& u);

void CheckSource(const LevelSource& source, const UnitCatalogue& catalogue, Problems& problems);

}  // namespace levelbuild
