#pragma once
// Draws only what the camera can see of the map: from inside a room, that
// room and whatever shows through its portals (the outside only through
// openings that lead out); from outside, the exterior blocks of the chunks
// in view and the rooms seen through their doors. Runs each late frame,
// after the builder; disabled, everything in range is drawn.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "procmap/scene/view_planes.h"
#include "procmap/scene/viewer.h"

#include <array>
#include <span>

namespace procmap {

class CullingData;
class Portal;
class Room;

class OcclusionCulling : public engine::Component {
public:
    Viewer<engine::Camera> Camera;
    engine::Ref<CullingData> cullingData;
    std::array<Plane, 6> cameraFrustumPlanes;

    static void Reflect(engine::Fields<OcclusionCulling>& f) { f("Camera", &OcclusionCulling::Camera); }

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool InView(const engine::Bounds& box, std::span<const Plane> planes) const;
    void ShowOutside(std::span<const Plane> planes, int depth);
    void ShowPortal(const Portal& portal, bool insideOnly, int depth);

    engine::Vec3 cameraPosition;
};

}  // namespace procmap
