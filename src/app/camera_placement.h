#pragma once
// Puts the view where --camera asks, once, as soon as there is a view to
// place: in the game's scenes the player, the moment it is in play (its
// level loaded and continued into); in a scene with no game around it the
// main camera, on the first frame it draws. A level shows every section
// then, as the place may lie in any. The player walks on from there.

#include "app/camera_place.h"

namespace engine {
class World;
}

void PlaceCameraWhenReady(engine::World& world, CameraPlace place);
