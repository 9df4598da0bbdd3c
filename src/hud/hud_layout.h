#pragma once
// The touch-control layout as the preference store keeps it under
// "UiPositionElements": one record per editable control, plus the opacity
// and the size the player chose for the controls.
//
//   {"items": [{"Name": "Fire", "Position": {"x": -130, "y": 150, "z": 0},
//               "Scale": {"x": 170, "y": 170}}, ...],
//    "opacity": 0.8, "size": 1, "version": 1}
//
// A document without "version" comes from before the opacity and the size;
// it reads with both at their defaults. The reader accepts finite numbers
// within reach of a screen and the style within its ranges; anything else
// is an error naming where it is. (Scale is a size delta: a control that
// stretches with its anchors stores how much it differs from them, which
// may be negative. Whether the result is usable is for the controls to say.)

#include "platform/math/vec.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct UiPositionSave {
    std::string Name;
    engine::Vec3 Position;  // x, y: the anchored position; z: the world z
    engine::Vec2 Scale;     // the width and height (the size delta)
    bool operator==(const UiPositionSave&) const = default;
};

// How the touch controls look, whatever their places.
struct TouchControlsStyle {
    static constexpr float kMinOpacity = 0.2f, kMaxOpacity = 1;
    static constexpr float kMinSize = 0.6f, kMaxSize = 1.6f;
    float opacity = 1;
    float size = 1;  // the last size the player picked; the records hold the sizes it gave
    bool operator==(const TouchControlsStyle&) const = default;
};

struct HudLayout {
    static constexpr int kVersion = 1;
    static constexpr float kMaxSide = 8192;
    // The least width and height a control keeps, in canvas units.
    static constexpr float kMinSide = 48;
    std::vector<UiPositionSave> items;
    TouchControlsStyle style;
    bool operator==(const HudLayout&) const = default;
};

struct HudLayoutRead {
    std::optional<HudLayout> layout;
    std::string error;  // set when there is no layout
};

HudLayoutRead ReadHudLayout(std::string_view text);
std::string WriteHudLayout(const HudLayout& layout);
