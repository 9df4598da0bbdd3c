/*
 * Fills two static references on demand; when a lookup finds nothing, the next call searches
 * again.
 */
#include "core/extensions.h"

#include "platform/render/camera.h"

engine::Ref<engine::Camera> Extensions::MainCamera() {
    if (!mainCamera) mainCamera = engine::Camera::main();
    return mainCamera;
}

engine::Ref<engine::GameObject> Extensions::MainCanvas() {
    if (!mainCanvas) mainCanvas = engine::GameObject::FindWithTag("MainCanvas");
    return mainCanvas;
}
