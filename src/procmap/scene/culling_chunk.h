#pragma once
// A cube of ChunkSize cells for culling: the exterior blocks in it (drawn
// or hidden together), the rooms and portals it holds, and whether it is
// within render range (its blocks active at all).

#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "procmap/geometry.h"

#include <unordered_map>
#include <vector>

namespace procmap {

class MapBehaviour;
class Portal;
class Room;

class Chunk {
public:
    engine::Bounds Bounds;
    std::vector<engine::Ref<engine::MeshRenderer>> Renderers;
    std::vector<engine::Ref<engine::GameObject>> ChunkObjects;
    std::vector<Portal*> Portals;
    std::vector<Room*> Rooms;
    std::unordered_map<Vec3i, std::vector<engine::Ref<engine::MeshRenderer>>> renderersByPosition;
    bool ExteriorBlocksVisible = true;
    bool InRenderRange = true;

    // An exterior block at `position`, drawn with the chunk's exterior.
    void AddBlock(Vec3i position, engine::GameObject& block);
    // Renderers at `position` drawn with the chunk's exterior, in place of
    // those recorded there before: an interior block's outer shell.
    void RecordRenderers(Vec3i position, const std::vector<engine::MeshRenderer*>& renderers);
    void RemoveBlock(Vec3i position, const engine::GameObject* block);
    // Activates or deactivates the chunk's exterior blocks and its rooms' blocks.
    void SetInRenderRange(bool value, const MapBehaviour& map);
    void SetExteriorVisibility(bool value);
    void SetRoomVisibility(bool value);
};

}  // namespace procmap
