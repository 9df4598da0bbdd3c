#pragma once
// Cached lookups of the main camera and the main canvas, searched again only
// after the cached object was destroyed.

#include "platform/scene/game_object.h"

namespace engine {
class Camera;
}

class Extensions {
public:
    static engine::Ref<engine::Camera> MainCamera();
    static engine::Ref<engine::GameObject> MainCanvas();

private:
    static inline engine::Ref<engine::Camera> mainCamera;
    static inline engine::Ref<engine::GameObject> mainCanvas;
};
