/*
 * Switches off the rooms of the chunks in range each late frame, then follows portals away from
 * the camera and switches on what it reaches. ShowPortal enters the room beyond an opening or,
 * where there is none, hands over to ShowOutside, which looks for doors into rooms and calls
 * ShowPortal again. Both read cameraFrustumPlanes and cameraPosition, so LateUpdate sets these
 * first. The chunks come from ChunksInRange, the list RangeCulling edits.
 */
#include "procmap/scene/occlusion_culling.h"

#include "procmap/scene/culling_data.h"
#include "procmap/scene/map_behaviour.h"

namespace procmap {
namespace {

// Portals seen through portals seen through portals...: a chain longer than
// this only loops between the same openings.
constexpr int kMaxDepth = 24;

}  // namespace

void OcclusionCulling::OnEnable() {
    if (!cullingData) cullingData = GetComponent<CullingData>();
    if (cullingData) cullingData->Occluding = true;
}

// Empty `planes` reject nothing, so ShowOutside({}, 0) tests against the camera's view alone.
bool OcclusionCulling::InView(const engine::Bounds& box, std::span<const Plane> planes) const {
    return TestPlanesAABB(planes, box) && TestPlanesAABB(cameraFrustumPlanes, box);
}

void OcclusionCulling::LateUpdate() {
    engine::Camera* camera = Camera.Get();
    if (!camera || !cullingData || !cullingData->mapBehaviour || !cullingData->mapBehaviour->Initialized()) return;
    cameraFrustumPlanes = CameraViewPlanes(*camera);
    cameraPosition = camera->transform().position();
    Room* current = cullingData->GetRoom(cullingData->mapBehaviour->GetMapPosition(cameraPosition));

    for (Chunk* chunk : cullingData->ChunksInRange) {
        chunk->SetRoomVisibility(false);
        chunk->SetExteriorVisibility(current == nullptr);
    }
    if (!current) {
        ShowOutside({}, 0);
        return;
    }
    current->SetVisibility(true);
    for (Portal* portal : current->Portals) {
        // With the camera standing in the opening, the near plane can have the whole box behind
        // it; Contains keeps such a portal.
        const bool seen = TestPlanesAABB(cameraFrustumPlanes, portal->Bounds) || Contains(portal->Bounds, cameraPosition);
        if (seen && portal->FacesCamera(current, cameraPosition)) ShowPortal(*portal, false, 1);
    }
}

void OcclusionCulling::ShowOutside(std::span<const Plane> planes, int depth) {
    for (Chunk* chunk : cullingData->ChunksInRange) {
        if (!InView(chunk->Bounds, planes)) continue;
        chunk->SetExteriorVisibility(true);
        for (Portal* portal : chunk->Portals) {
            if (!portal->GetRoom() || portal->IsInside()) continue;
            if (!InView(portal->Bounds, planes) || !portal->FacesCamera(cameraPosition)) continue;
            portal->GetRoom()->SetVisibility(true);
            // Passing true bars the way back out, so one chain enters ShowOutside at most once.
            ShowPortal(*portal, true, depth + 1);
        }
    }
}

void OcclusionCulling::ShowPortal(const Portal& portal, bool insideOnly, int depth) {
    if (depth > kMaxDepth) return;
    // These planes bound the view through this portal alone; earlier openings in the chain do not
    // narrow it further.
    const std::array<Plane, 5> planes = portal.GetFrustumPlanes(cameraPosition);
    Room* room = portal.Follow(cameraPosition);
    if (room) {
        room->SetVisibility(true);
        for (Portal* next : room->Portals) {
            if (next == &portal || !next->FacesCamera(room, cameraPosition)) continue;
            if (InView(next->Bounds, planes)) ShowPortal(*next, insideOnly, depth + 1);
        }
    } else if (!insideOnly) {
        ShowOutside(planes, depth + 1);
    }
}

// Shows again what the last LateUpdate left hidden in the chunks in range.
void OcclusionCulling::OnDisable() {
    if (!cullingData) return;
    cullingData->Occluding = false;
    for (Chunk* chunk : cullingData->ChunksInRange) {
        chunk->SetExteriorVisibility(true);
        chunk->SetRoomVisibility(true);
    }
}

}  // namespace procmap
