#pragma once
// Keeps only the chunks near the camera active: when the camera moves into
// another chunk, chunks whose centre is farther than Range leave the render
// range and nearer ones come back. Disabled, every chunk is in range.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "procmap/geometry.h"
#include "procmap/scene/viewer.h"

namespace procmap {

class CullingData;

class RangeCulling : public engine::Component {
public:
    engine::Ref<CullingData> cullingData;
    Viewer<engine::Camera> Camera;
    float Range = 40;
    Vec3i previousChunkAddress;

    static void Reflect(engine::Fields<RangeCulling>& f) {
        f("Camera", &RangeCulling::Camera)("Range", &RangeCulling::Range);
    }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
};

}  // namespace procmap
