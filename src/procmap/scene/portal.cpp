/*
 * Models an opening as a thin box with a room or nothing on either side, and answers which side
 * the camera is on and what it can see through. Room1 lies on Position1's side and Room2 on
 * Position2's, with Normal() pointing from the first to the second; the side tests rest on that
 * order. A null room stands for the outside.
 */
#include "procmap/scene/portal.h"

#include "procmap/orientations.h"

#include <cmath>
#include <stdexcept>

namespace procmap {

Portal::Portal(Vec3i position, int direction, engine::Vec3 cellCentre)
    : Position1(position), Position2(position + Orientations::Direction[static_cast<size_t>(direction % 6)]),
      Direction(direction) {
    if (direction < 0 || direction > 2) throw std::invalid_argument("Portal.Direction must be 0, 1 or 2.");
    const engine::Vec3 n = Normal();
    // Cells are 2 units wide, so the shared face is 1 unit from the cell's centre. For a normal
    // along x, the half sizes come to 0.2, 1 and 1.
    const engine::Vec3 centre = cellCentre + n;
    const engine::Vec3 half{1 - 0.8f * std::abs(n.x), 1 - 0.8f * std::abs(n.y), 1 - 0.8f * std::abs(n.z)};
    Bounds = {centre - half, centre + half};
}

engine::Vec3 Portal::Normal() const {
    const Vec3i d = Orientations::Direction[static_cast<size_t>(Direction)];
    return {static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.z)};
}

// The sides are tested separately, so a portal with the same room on both has both replaced.
void Portal::ReplaceRoom(const Room* oldRoom, Room* newRoom) {
    if (Room1 == oldRoom) Room1 = newRoom;
    if (Room2 == oldRoom) Room2 = newRoom;
}

Room* Portal::Follow(const Room* currentRoom) const { return currentRoom == Room1 ? Room2 : Room1; }

// A positive product puts the camera on Position1's side. With normal (0, 0, -1), centre z 4 and
// camera z 10, it is 6, giving Room2.
Room* Portal::Follow(engine::Vec3 cameraPosition) const {
    return engine::Vec3::Dot(Normal(), Bounds.center() - cameraPosition) > 0 ? Room2 : Room1;
}

// Meant for a portal with one room: the vector points out of that room. A camera exactly in the
// face's plane gives 0 and does not count as facing.
bool Portal::FacesCamera(engine::Vec3 cameraPosition) const {
    const engine::Vec3 v = Room1 ? Normal() : Normal() * -1.0f;
    return engine::Vec3::Dot(v, Bounds.center() - cameraPosition) < 0;
}

bool Portal::FacesCamera(const Room* currentRoom, engine::Vec3 cameraPosition) const {
    const engine::Vec3 v = currentRoom == Room1 ? Normal() * -1.0f : Normal();
    return engine::Vec3::Dot(v, Bounds.center() - cameraPosition) < 0;
}

// Neighbours in the array share an edge, which GetFrustumPlanes needs when it pairs each corner
// with the next.
std::array<engine::Vec3, 4> Portal::getCorners() const {
    const engine::Vec3 c = Bounds.center();
    switch (Direction) {
        case 2: return {engine::Vec3{c.x + 1, c.y + 1, c.z}, {c.x + 1, c.y - 1, c.z}, {c.x - 1, c.y - 1, c.z}, {c.x - 1, c.y + 1, c.z}};
        case 1: return {engine::Vec3{c.x + 1, c.y, c.z + 1}, {c.x + 1, c.y, c.z - 1}, {c.x - 1, c.y, c.z - 1}, {c.x - 1, c.y, c.z + 1}};
        case 0: return {engine::Vec3{c.x, c.y + 1, c.z + 1}, {c.x, c.y + 1, c.z - 1}, {c.x, c.y - 1, c.z - 1}, {c.x, c.y - 1, c.z + 1}};
        default: throw std::logic_error("Portal.Direction must be 0, 1 or 2.");
    }
}

std::array<Plane, 5> Portal::GetFrustumPlanes(engine::Vec3 cameraPosition) const {
    const std::array<engine::Vec3, 4> corners = getCorners();
    const engine::Vec3 centre = Bounds.center();
    std::array<Plane, 5> planes;
    for (size_t i = 0; i < 4; ++i) {
        const engine::Vec3 a = corners[i], b = corners[(i + 1) % 4];
        engine::Vec3 n = engine::Vec3::Cross((a - cameraPosition).Normalized(), (a - b).Normalized()).Normalized();
        // The cross product's sign depends on the camera's side, so the normal is turned toward
        // the opening's centre.
        if (engine::Vec3::Dot(n, (centre - a).Normalized()) < 0) n = n * -1.0f;
        // Shifted 0.01 inward, so a box that barely crosses the rim's edge is not seen.
        planes[i] = Plane(n, cameraPosition + n * 0.01f);
    }
    engine::Vec3 n = Normal();
    if (engine::Vec3::Dot(n, (centre - cameraPosition).Normalized()) < 0) n = n * -1.0f;
    // Cuts off what lies between the camera and the opening.
    planes[4] = Plane(n, centre);
    return planes;
}

}  // namespace procmap
