#pragma once
// The raycast targets of a frame in drawing order, so the last one under a
// point is the topmost. Each is the quadrilateral its rectangle covers on
// screen, which keeps rotated and scaled elements exact.

#include "platform/math/vec.h"
#include "platform/scene/game_object.h"

#include <array>
#include <vector>

namespace engine {

class HitTargets {
public:
    void Clear() { targets_.clear(); }
    // `corners` in UI screen space (y up), in order around the rectangle.
    void Add(GameObject& go, const std::array<Vec3, 4>& corners);

    // The topmost live target under `point` (UI screen space), or null.
    GameObject* Topmost(Vec2 point) const;
    // Every live target under `point`, topmost first.
    std::vector<GameObject*> All(Vec2 point) const;

private:
    struct Target {
        Ref<GameObject> object;
        std::array<Vec2, 4> corners;
        bool Contains(Vec2 p) const;
    };
    std::vector<Target> targets_;
};

}  // namespace engine
