#pragma once
// The checks that need the level built and its templates at hand, run in a
// headless world that has loaded the level's scene: every unit's template
// carries a unit; every key has a door of its colour and every locked door
// its key; every door that no trigger opens has a switch; the start stands
// on the navigation mesh, and from it a walk reaches every door, key,
// switch, checkpoint and way out.

#include "tools/levelbuild/level_source.h"
#include "tools/levelbuild/problems.h"
#include "tools/levelbuild/unit_catalogue.h"

namespace levelbuild {

void CheckWorld(const LevelSource& source, UnitCatalogue& catalogue, Problems& problems);

}  // namespace levelbuild
