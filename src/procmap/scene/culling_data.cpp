/*
 * Sorts built blocks into chunks, rooms and portals. AddSlot files a collapsed slot under its
 * chunk: an interior block joins or merges the rooms behind its open faces and then gets its
 * portals, while an exterior block only makes portals on marked faces. RemoveSlot dissolves a room
 * and queues its cells, and ClearOutdatedSlots sends them through AddSlot again. The private maps
 * own rooms and portals and everything else holds raw pointers, so an object is unlinked
 * everywhere before its owning entry is erased. Initialize has to run before slots are added, as
 * it finds the map.
 */
#include "procmap/scene/culling_data.h"

#include "platform/log/log.h"
#include "procmap/module.h"
#include "procmap/orientations.h"
#include "procmap/scene/map_behaviour.h"
#include "procmap/slot.h"

#include <algorithm>
#include <cmath>

namespace procmap {
namespace {

constexpr std::string_view kExteriorTag = "Exterior";

template <class T>
void EraseOne(std::vector<T*>& list, const T* item) {
    // Removes the first match only, which is enough for the chunk lists: they never take the same
    // room or portal twice.
    if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
}

template <class T>
bool Has(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

void CullingData::Initialize() {
    mapBehaviour = GetComponent<MapBehaviour>();
    if (ChunkSize < 1) {
        engine::log::Error("CullingData on '{}': a ChunkSize of {} holds no cells; culling uses chunks of 3.",
                           gameObject().name(), ChunkSize);
        ChunkSize = 3;
    }
    RoomsByPosition.clear();
    portalsByPosition.clear();
    outdatedSlots.clear();
    ChunksInRange.clear();
    Chunks.clear();
    rooms.clear();
    portals.clear();
    // Keyed by prototype address, so entries must not survive into a map with other prototypes.
    coveredFaces.clear();
}

Vec3i CullingData::GetChunkAddress(Vec3i p) const {
    return {FloorDiv(p.x, ChunkSize), FloorDiv(p.y, ChunkSize), FloorDiv(p.z, ChunkSize)};
}

engine::Vec3 CullingData::GetChunkCenter(Vec3i chunkAddress) const {
    // The distance from the first cell's centre to the chunk's: with a ChunkSize of 3 it is (3 -
    // 1) * 0.5, one block along each axis.
    const float half = (ChunkSize - 1) * 0.5f * AbstractMap::BLOCK_SIZE;
    return mapBehaviour->GetWorldspacePosition(chunkAddress * ChunkSize) + engine::Vec3{half, half, half};
}

Chunk& CullingData::getChunk(Vec3i chunkAddress) {
    // Looking up an unknown address adds an empty entry, which is filled below. The chunk lives on
    // the heap, so the pointer kept in ChunksInRange survives a rehash of the map.
    std::unique_ptr<Chunk>& chunk = Chunks[chunkAddress];
    if (!chunk) {
        chunk = std::make_unique<Chunk>();
        const engine::Vec3 centre = GetChunkCenter(chunkAddress);
        const float half = static_cast<float>(ChunkSize);  // 2 * ChunkSize wide
        chunk->Bounds = {centre - engine::Vec3{half, half, half}, centre + engine::Vec3{half, half, half}};
        ChunksInRange.push_back(chunk.get());
    }
    return *chunk;
}

Room* CullingData::GetRoom(Vec3i position) const {
    auto it = RoomsByPosition.find(position);
    return it == RoomsByPosition.end() ? nullptr : it->second;
}

bool CullingData::IsClosed(const Module& module, int direction) {
    if (module.GetFace(direction).Connector == 1) return true;
    const ModulePrototype* prototype = module.Prototype;
    auto it = coveredFaces.find(prototype);
    // The mesh is tested once per prototype and its six answers are stored unrotated, so modules
    // that differ only in rotation share an entry. A prototype without a mesh counts as open on
    // every side.
    if (it == coveredFaces.end()) {
        std::array<bool, 6> covered{};
        if (const procmap::Mesh* mesh = prototype->GetMesh(false)) {
            for (int d = 0; d < 6; ++d) covered[static_cast<size_t>(d)] = mesh->Covers(d);
        }
        it = coveredFaces.emplace(prototype, covered).first;
    }
    // The module shows in `direction` the prototype's face turned there.
    return it->second[static_cast<size_t>(Orientations::Rotate(direction, module.Rotation))];
}

void CullingData::AddSlot(Slot& slot) {
    if (!slot.Collapsed() || !mapBehaviour) return;
    Chunk& chunk = getChunkFromPosition(slot.Position);
    if (slot.Module->Prototype->IsInterior) {
        AddInterior(slot, chunk);
    } else {
        AddExterior(slot, chunk);
    }
}

void CullingData::AddExterior(Slot& slot, Chunk& chunk) {
    for (int d = 0; d < 6; ++d) {
        if (!slot.Module->GetFace(d).IsOcclusionPortal) continue;
        // The portal knows its room only if the interior block is already recorded; when that
        // block comes later, updatePortals fills the room in.
        Portal* portal = getPortal(slot.Position, d);
        if (Room* room = portal->GetRoom(); room && !Has(room->Portals, portal)) room->Portals.push_back(portal);
    }
    if (engine::GameObject* block = mapBehaviour->SlotObject(slot.Position)) chunk.AddBlock(slot.Position, *block);
}

void CullingData::AddInterior(Slot& slot, Chunk& chunk) {
    const Module& module = *slot.Module;
    Room* room = nullptr;
    // First pass: settles which room the block belongs to, before any portal is made, so that the
    // portals below attach to the room that remains after merging.
    for (int d = 0; d < 6; ++d) {
        if (IsClosed(module, d) || module.GetFace(d).IsOcclusionPortal) continue;
        Slot* neighbor = slot.GetNeighbor(d);
        if (!neighbor || !neighbor->Collapsed()) continue;
        Room* across = GetRoom(neighbor->Position);
        // A portal on either side of the shared face keeps the two rooms apart.
        if (!across || neighbor->Module->GetFace(Orientations::Opposite(d)).IsOcclusionPortal) continue;
        if (!room) {
            room = across;
        } else if (across != room) {
            // The room found first survives: a block that touches room A and then room B leaves A
            // holding the slots of both, and B is destroyed.
            room = mergeRooms(across, room);
        }
    }
    if (!room) {
        auto made = std::make_unique<Room>();
        made->Visible = !Occluding;
        room = made.get();
        rooms.emplace(room, std::move(made));
        chunk.Rooms.push_back(room);
    }
    room->Slots.insert(&slot);
    if (engine::GameObject* block = mapBehaviour->SlotObject(slot.Position)) {
        std::vector<engine::MeshRenderer*> shell;
        for (engine::MeshRenderer* renderer : block->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            if (renderer->gameObject().CompareTag(kExteriorTag)) {
                shell.push_back(renderer);
                continue;
            }
            renderer->SetEnabled(room->Visible);
            room->Renderers.emplace_back(renderer);
        }
        chunk.RecordRenderers(slot.Position, shell);
        // AddBlock does this for exterior blocks; an interior one is not in ChunkObjects and has
        // to take the range state here.
        block->SetActive(chunk.InRenderRange);
    }
    // Has to come before the portals, since getPortal fills their rooms from this map.
    RoomsByPosition[slot.Position] = room;
    // A room spread over chunks is listed by each.
    if (!Has(chunk.Rooms, room)) chunk.Rooms.push_back(room);

    for (int d = 0; d < 6; ++d) {
        if (IsClosed(module, d)) continue;
        bool opening = module.GetFace(d).IsOcclusionPortal;
        if (!opening) {
            Slot* neighbor = slot.GetNeighbor(d);
            opening = neighbor && neighbor->Collapsed() &&
                      (!neighbor->Module->Prototype->IsInterior ||
                       neighbor->Module->GetFace(Orientations::Opposite(d)).IsOcclusionPortal);
            // An open face onto a block that closes its side is a wall seen from inside.
            if (opening && IsClosed(*neighbor->Module, Orientations::Opposite(d))) opening = false;
        }
        if (!opening) continue;
        Portal* portal = getPortal(slot.Position, d);
        room->Portals.push_back(portal);
        if (Room* other = portal->Follow(room); other && !Has(other->Portals, portal)) other->Portals.push_back(portal);
    }
    // Neighbours may have made portals on this block's faces before it had a room, and the loop
    // above skips closed faces, so all of them are brought up to date here.
    updatePortals(slot.Position, room);
}

// Points the existing portals around a cell at its room. Those on directions 0 to 2 are stored
// under the cell itself, which is their first side; those on directions 3 to 5 are stored under
// the cell across, so this cell is their second side.
void CullingData::updatePortals(Vec3i position, Room* room) {
    if (auto it = portalsByPosition.find(position); it != portalsByPosition.end()) {
        for (Portal* portal : it->second) {
            if (portal) portal->Room1 = room;
        }
    }
    for (int d = 0; d < 3; ++d) {
        auto it = portalsByPosition.find(position + Orientations::Direction[static_cast<size_t>(d + 3)]);
        if (it != portalsByPosition.end() && it->second[static_cast<size_t>(d)]) it->second[static_cast<size_t>(d)]->Room2 = room;
    }
}

// Gives both cells at a face the same portal. Asked for direction 4, it steps to the cell across
// and uses that cell's direction 1, the same entry that cell reaches when asked directly. A portal
// is made on first request.
Portal* CullingData::getPortal(Vec3i position, int direction) {
    if (direction > 2) {
        position = position + Orientations::Direction[static_cast<size_t>(direction)];
        direction -= 3;
    }
    std::array<Portal*, 3>& stored = portalsByPosition.try_emplace(position, std::array<Portal*, 3>{}).first->second;
    Portal*& slotPortal = stored[static_cast<size_t>(direction)];
    if (!slotPortal) {
        auto made = std::make_unique<Portal>(position, direction, mapBehaviour->GetWorldspacePosition(position));
        made->Room1 = GetRoom(made->Position1);
        made->Room2 = GetRoom(made->Position2);
        slotPortal = made.get();
        portals.emplace(slotPortal, std::move(made));
        addPortalToChunks(slotPortal);
    }
    return slotPortal;
}

void CullingData::addPortalToChunks(Portal* portal) {
    Chunk& first = getChunkFromPosition(portal->Position1);
    Chunk& second = getChunkFromPosition(portal->Position2);
    first.Portals.push_back(portal);
    // A portal on a chunk border is listed by both chunks, one inside a chunk only once.
    if (&second != &first) second.Portals.push_back(portal);
}

// Takes the portal out of the lookup map, its chunks and its rooms, and frees it last, so the
// caller's pointer dangles afterwards.
void CullingData::removePortal(Portal* portal) {
    if (auto it = portalsByPosition.find(portal->Position1); it != portalsByPosition.end()) {
        it->second[static_cast<size_t>(portal->Direction)] = nullptr;
        if (std::all_of(it->second.begin(), it->second.end(), [](Portal* p) { return p == nullptr; })) {
            portalsByPosition.erase(it);
        }
    }
    for (Vec3i position : {portal->Position1, portal->Position2}) {
        auto chunk = Chunks.find(GetChunkAddress(position));
        if (chunk != Chunks.end()) EraseOne(chunk->second->Portals, portal);
    }
    for (Room* room : {portal->Room1, portal->Room2}) {
        // Erases every occurrence, because merging two rooms that share a portal lists it twice in
        // the room that remains.
        if (room) std::erase(room->Portals, portal);
    }
    portals.erase(portal);
}

// Moves all of room1 into room2 and destroys room1; callers must go on with the returned room.
Room* CullingData::mergeRooms(Room* room1, Room* room2) {
    for (Slot* slot : room1->Slots) {
        room2->Slots.insert(slot);
        RoomsByPosition[slot->Position] = room2;
        // The chunks that listed room1 for this block list room2 now.
        auto chunk = Chunks.find(GetChunkAddress(slot->Position));
        if (chunk != Chunks.end() && !Has(chunk->second->Rooms, room2)) chunk->second->Rooms.push_back(room2);
    }
    room2->Renderers.insert(room2->Renderers.end(), room1->Renderers.begin(), room1->Renderers.end());
    room2->VisibilityOutdated = true;
    for (Portal* portal : room1->Portals) {
        portal->ReplaceRoom(room1, room2);
        room2->Portals.push_back(portal);
    }
    // room1 still has its own slots at this point, and removeRoom walks them to find the chunks
    // that list it.
    removeRoom(room1);
    return room2;
}

// Unlists the room from its chunks and frees it. RoomsByPosition and portals are left alone, so
// callers must redirect or erase those entries first.
void CullingData::removeRoom(Room* room) {
    for (Slot* slot : room->Slots) {
        auto chunk = Chunks.find(GetChunkAddress(slot->Position));
        if (chunk != Chunks.end()) EraseOne(chunk->second->Rooms, room);
    }
    rooms.erase(room);
}

void CullingData::RemoveSlot(Slot& slot) {
    const Vec3i position = slot.Position;
    getChunkFromPosition(position).RemoveBlock(position, mapBehaviour ? mapBehaviour->SlotObject(position) : nullptr);
    if (Room* room = GetRoom(position)) {
        // Walks a copy, since removePortal erases from the room's own list. A portal listed twice
        // is already freed the second time, and the lookup compares its address without touching
        // it.
        for (Portal* portal : std::vector<Portal*>(room->Portals)) {
            if (portals.contains(portal)) removePortal(portal);
        }
        // Taking the middle block out of three in a row leaves two separate rooms, so no member
        // keeps its room and all are queued to be sorted afresh.
        for (Slot* member : room->Slots) {
            outdatedSlots.insert(member->Position);
            RoomsByPosition.erase(member->Position);
        }
        removeRoom(room);
    }
    // The loop above queued this cell too; its block is going away, and BuildSlot adds any
    // replacement itself.
    outdatedSlots.erase(position);
}

void CullingData::ClearOutdatedSlots() {
    if (outdatedSlots.empty() || !mapBehaviour || !mapBehaviour->Map) return;
    const std::vector<Vec3i> positions(outdatedSlots.begin(), outdatedSlots.end());
    outdatedSlots.clear();
    // Cells are looked up again by position, so one whose slot is not found or not collapsed is
    // passed over. For blocks that still stand, RecordRenderers replaces the shell their chunk has
    // listed.
    for (Vec3i position : positions) {
        Slot* slot = mapBehaviour->Map->FindSlot(position);
        if (slot && slot->Collapsed()) AddSlot(*slot);
    }
}

}  // namespace procmap
