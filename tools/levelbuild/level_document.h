#pragma once
// The level's initial unit document from its source: a fresh player at the
// start with the pistol (and what the source hands out), and every placed
// unit as its template saves it, moved into place, numbered in file order
// and wired by those numbers. Volume kinds are in the scene, not here.

#include "persistence/unit_save.h"
#include "tools/levelbuild/level_source.h"
#include "tools/levelbuild/unit_catalogue.h"

#include <filesystem>

namespace levelbuild {

// Assumes a source that passed its checks.
UnitSave LevelDocument(const LevelSource& source, UnitCatalogue& catalogue);

// Writes text beside the file and renames it, so a build stopped half-way
// leaves no half-written file; false (logged) on failure.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text);

}  // namespace levelbuild
