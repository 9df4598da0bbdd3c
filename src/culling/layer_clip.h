#pragma once
// Fixed view distances for the far-detail layers 17 to 24 on a camera,
// set once before its first frame; every other layer keeps the camera's
// own far distance.

#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class LayerClip : public engine::Component {
public:
    int clippingLayer = 0;       // kept for the content; the table decides
    int clippingDistance = 30;   // likewise
    engine::Ref<engine::Camera> camera;

    static void Reflect(engine::Fields<LayerClip>& f) {
        f("clippingLayer", &LayerClip::clippingLayer)("clippingDistance", &LayerClip::clippingDistance);
        f("camera", &LayerClip::camera);
    }

protected:
    void Start() override;
};
