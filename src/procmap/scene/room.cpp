#include "procmap/scene/room.h"

#include <algorithm>
#include <cmath>

namespace procmap {

namespace {

engine::Color Hue(float h) {
    // Fully saturated, full value.
    const float r = std::clamp(std::abs(h * 6 - 3) - 1, 0.0f, 1.0f);
    const float g = std::clamp(2 - std::abs(h * 6 - 2), 0.0f, 1.0f);
    const float b = std::clamp(2 - std::abs(h * 6 - 4), 0.0f, 1.0f);
    return {r, g, b, 1};
}

}  // namespace

// Hues a golden angle apart, so rooms made one after another differ; the
// game's random sequence stays untouched.
Room::Room() {
    static float next = 0;
    next = std::fmod(next + 0.618034f, 1.0f);
    Color = Hue(next);
}

void Room::SetVisibility(bool visible) {
    if (Visible == visible && !VisibilityOutdated) return;
    Visible = visible;
    VisibilityOutdated = false;
    for (const auto& renderer : Renderers) {
        if (renderer) renderer->SetEnabled(visible);
    }
}

}  // namespace procmap
