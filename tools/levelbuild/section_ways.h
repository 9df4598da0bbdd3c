#pragma once
// The ways into a level's culling sections. A hidden section's colliders
// sleep with it, so a player who walks onto its floor before a Culling
// volume has shown it falls through. Every place where a section's walkable
// floor meets the floor outside it must be reached only through a volume
// that shows the section, touched early enough to wake the floor, and lie
// in no volume that hides it; no such volume reaches over the section's
// floor, and the start stands on no section but "main". Run in the
// headless world of the built level, where every section is still awake;
// the floor counts from where a player walks to from `start`, every door
// open.

#include "platform/math/vec.h"
#include "tools/levelbuild/problems.h"

namespace levelbuild {

void CheckSectionWays(engine::Vec3 start, Problems& problems);

}  // namespace levelbuild
