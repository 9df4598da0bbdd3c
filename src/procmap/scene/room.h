#pragma once
// Interior blocks that touch through open faces: culling draws or hides a
// room as one.

#include "platform/math/vec.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"

#include <unordered_set>
#include <vector>

namespace procmap {

class Portal;
class Slot;

class Room {
public:
    Room();

    std::unordered_set<Slot*> Slots;
    std::vector<Portal*> Portals;
    // A saturated hue, to tell rooms apart when debugging.
    engine::Color Color;
    bool Visible = false;
    // Set when renderers joined since the visibility was last applied.
    bool VisibilityOutdated = false;
    std::vector<engine::Ref<engine::MeshRenderer>> Renderers;

    void SetVisibility(bool visible);
};

}  // namespace procmap
