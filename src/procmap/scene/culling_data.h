#pragma once
// What the two culling components work from, kept up to date as the map's
// builder adds and removes blocks: cubic chunks of built blocks, rooms
// (interior blocks joined through open faces) and portals (openings
// between rooms, and between rooms and the outside).
//
// An interior block's parts tagged "Exterior" (its roof, the outer skin of
// its walls) are drawn with the chunk's exterior, so that a house seen from
// the street keeps its shell while its rooms are hidden.
//
// A face is closed (it neither joins rooms nor makes a portal) when its
// connector is 1 or when its block's mesh covers it completely: rock, and
// the walls of a house. Removing a block dissolves its whole room; the
// room's other blocks come back through ClearOutdatedSlots, which the
// builder calls after each frame's batch. Main thread only, under the
// map's mutex (neighbour lookups may create slots).

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "procmap/scene/culling_chunk.h"
#include "procmap/scene/portal.h"
#include "procmap/scene/room.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace procmap {

class MapBehaviour;
class Module;
class ModulePrototype;
class Slot;

class CullingData : public engine::Component {
public:
    engine::Ref<MapBehaviour> mapBehaviour;
    std::unordered_map<Vec3i, Room*> RoomsByPosition;
    // The portals on a cell's Left, Down and Back faces.
    std::unordered_map<Vec3i, std::array<Portal*, 3>> portalsByPosition;
    std::unordered_set<Vec3i> outdatedSlots;
    std::unordered_map<Vec3i, std::unique_ptr<Chunk>> Chunks;
    std::vector<Chunk*> ChunksInRange;
    int ChunkSize = 3;
    bool DrawGizmo = false;  // editor visualisation only
    // Set while occlusion culling runs: new rooms start hidden and wait for it
    // to show them; without it they are drawn at once.
    bool Occluding = false;

    // Finds the map beside it and forgets every chunk, room and portal.
    void Initialize();

    Vec3i GetChunkAddress(Vec3i position) const;
    engine::Vec3 GetChunkCenter(Vec3i chunkAddress) const;
    // The chunk, made (in range) when it is new.
    Chunk& getChunk(Vec3i chunkAddress);
    Chunk& getChunkFromPosition(Vec3i position) { return getChunk(GetChunkAddress(position)); }
    Room* GetRoom(Vec3i position) const;

    void AddSlot(Slot& slot);
    void RemoveSlot(Slot& slot);
    void ClearOutdatedSlots();

    // The portal on a face; a direction above 2 is taken from the cell across.
    Portal* getPortal(Vec3i position, int direction);

    size_t RoomCount() const { return rooms.size(); }
    size_t PortalCount() const { return portals.size(); }
    // Whether nothing can be seen through the module's face in `direction`.
    bool IsClosed(const Module& module, int direction);

    static void Reflect(engine::Fields<CullingData>& f) {
        f("ChunkSize", &CullingData::ChunkSize)("DrawGizmo", &CullingData::DrawGizmo);
    }

private:
    void removePortal(Portal* portal);
    Room* mergeRooms(Room* room1, Room* room2);
    void removeRoom(Room* room);
    void updatePortals(Vec3i position, Room* room);
    void addPortalToChunks(Portal* portal);
    void AddExterior(Slot& slot, Chunk& chunk);
    void AddInterior(Slot& slot, Chunk& chunk);

    std::unordered_map<const Room*, std::unique_ptr<Room>> rooms;
    std::unordered_map<const Portal*, std::unique_ptr<Portal>> portals;
    // Per prototype, whether its mesh closes each face.
    std::unordered_map<const ModulePrototype*, std::array<bool, 6>> coveredFaces;
};

}  // namespace procmap
