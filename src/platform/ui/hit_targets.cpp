#include "platform/ui/hit_targets.h"

namespace engine {
namespace {

float Cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

void HitTargets::Add(GameObject& go, const std::array<Vec3, 4>& c) {
    targets_.push_back({&go, {Vec2{c[0].x, c[0].y}, Vec2{c[1].x, c[1].y}, Vec2{c[2].x, c[2].y}, Vec2{c[3].x, c[3].y}}});
}

bool HitTargets::Target::Contains(Vec2 p) const {
    // Inside a convex quadrilateral: on the same side of every edge, whichever
    // way round a mirrored scale has turned the corners. Flat ones hold nothing.
    if (Cross(corners[0], corners[1], corners[2]) == 0 && Cross(corners[0], corners[2], corners[3]) == 0) return false;
    bool anyPositive = false, anyNegative = false;
    for (size_t i = 0; i < 4; ++i) {
        const float side = Cross(corners[i], corners[(i + 1) % 4], p);
        anyPositive |= side > 0;
        anyNegative |= side < 0;
    }
    return !(anyPositive && anyNegative);
}

GameObject* HitTargets::Topmost(Vec2 point) const {
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        if (GameObject* go = it->object.get(); go && it->Contains(point)) return go;
    }
    return nullptr;
}

std::vector<GameObject*> HitTargets::All(Vec2 point) const {
    std::vector<GameObject*> out;
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        if (GameObject* go = it->object.get(); go && it->Contains(point)) out.push_back(go);
    }
    return out;
}

}  // namespace engine
