#pragma once
// A top-down map of a level for review, north up: the brushes in their
// materials' colours, lighter the higher they stand, the volumes as
// outlines, the units as marks (monsters red, keys and locked doors in
// their colour, pickups small), the wiring as thin lines from a unit to
// what it wakes, and the start as a white arrow.

#include "tools/levelbuild/level_source.h"
#include "tools/levelbuild/unit_catalogue.h"

#include <filesystem>

namespace levelbuild {

bool DrawLevelMap(const LevelSource& source, UnitCatalogue& catalogue, const std::filesystem::path& png);

}  // namespace levelbuild
