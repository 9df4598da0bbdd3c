#include "core/game_root.h"

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

// Here, where the references' types are whole.
GameRoot::GameRoot() = default;
GameRoot::~GameRoot() = default;
