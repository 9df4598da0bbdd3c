#pragma once
// The UI hit test as touch code asks it: is a pointer over a UI element that
// is not meant to let it through? Elements whose object names begin with the
// filter prefix (the HUD's touch areas are "#...") count as open ground.

#include "platform/input/pointers.h"
#include "platform/math/vec.h"

#include <string_view>

class InputExtension {
public:
    // `position` in the input's top-left pixels.
    static bool Raycast(engine::Vec2 position, std::string_view filterPrefix);
    static bool IsRaycastUI(const engine::Touch& touch, std::string_view filter) {
        return Raycast(touch.position, filter);
    }
};
