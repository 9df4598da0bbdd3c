#pragma once
// An opening in a cell's face through which culling looks: between two
// rooms (IsInside), or between a room and the outside. A portal is stored
// on the cell with the lower coordinate, so its direction is 0 (Left),
// 1 (Down) or 2 (Back), and Position2 is the cell across.

#include "platform/math/vec.h"
#include "platform/render/mesh.h"
#include "procmap/geometry.h"
#include "procmap/scene/view_planes.h"

#include <array>

namespace procmap {

class Room;

class Portal {
public:
    // `cellCentre` is the world position of `position`'s cell. Throws
    // std::invalid_argument for a direction other than 0, 1 or 2.
    Portal(Vec3i position, int direction, engine::Vec3 cellCentre);

    Vec3i Position1;
    Vec3i Position2;
    int Direction;
    // A thin box over the shared face: 0.4 across it, 2 along it.
    engine::Bounds Bounds;
    Room* Room1 = nullptr;
    Room* Room2 = nullptr;

    bool IsInside() const { return Room1 && Room2; }
    Room* GetRoom() const { return Room1 ? Room1 : Room2; }
    void ReplaceRoom(const Room* oldRoom, Room* newRoom);
    // The room on the other side from `currentRoom`.
    Room* Follow(const Room* currentRoom) const;
    // The room on the far side from the camera.
    Room* Follow(engine::Vec3 cameraPosition) const;
    // The camera is on the outside of a portal that leads into a room.
    bool FacesCamera(engine::Vec3 cameraPosition) const;
    // The camera is on `currentRoom`'s side.
    bool FacesCamera(const Room* currentRoom, engine::Vec3 cameraPosition) const;
    // The face's four corners, in order round its rim.
    std::array<engine::Vec3, 4> getCorners() const;
    // Four planes through the camera and the rim, and the face's own plane:
    // together they bound what the camera sees through the opening.
    std::array<Plane, 5> GetFrustumPlanes(engine::Vec3 cameraPosition) const;

private:
    engine::Vec3 Normal() const;
};

}  // namespace procmap
