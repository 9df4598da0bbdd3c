#pragma once
// Writes a level source as the level's scene: its look (a LevelLook, and the
// same settings for a run of the scene on its own), the navigation build
// settings, every brush as static pieces that draw and collide, the lights,
// and the level's own volumes (exit, end, damage, death, culling, spawner,
// ammunition station). Units are not in the scene: the game places them
// from the level's initial document.

#include "platform/json/json.h"
#include "tools/levelbuild/level_source.h"

#include <map>
#include <string>

namespace levelbuild {

// The volume kinds a level has of its own; every other kind names a unit template.
bool IsVolumeKind(const std::string& kind);

// `unitTemplates`: unit kind name to template resource path (a spawner's
// monsters). Assumes a source that passed the source checks.
engine::Json WriteScene(const LevelSource& source, const std::map<std::string, std::string>& unitTemplates);

// The navigation the level is built for: agents of this size find their way.
engine::Json NavigationSettings();

}  // namespace levelbuild
