#pragma once
// The notice of a quicksave, whoever made it (the autosave, a checkpoint,
// the quicksave key): "GAME SAVED" at the top of the screen and a chime at
// `soundAt`, for 2 seconds.

#include "platform/math/vec.h"
#include "platform/scene/routine.h"

engine::Routine GameSavedNotice(engine::Vec3 soundAt);
