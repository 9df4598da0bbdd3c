#pragma once
// Where the first-person weapon is held for the shape of the screen. The
// player's body places the weapon and the two points of its bob for a 16:9
// landscape view. A narrower view sees less to the sides at the same
// vertical field of view, so on a tablet or a phone held upright the weapon
// and its bob move inward by as much, and the model shrinks a little and
// rises with it, whole on the screen. A wider view keeps the authored place.

#include "platform/math/vec.h"

namespace Weapons::ViewModelFit {

inline constexpr float kAuthoredAspect = 16.f / 9;

// The share of its authored distance from the centre line a point keeps.
float Inward(float aspect);
// The model's scale against its authored one.
float Size(float aspect);
// Where a point the body places at `authored` goes on a screen of `aspect`.
engine::Vec3 Place(engine::Vec3 authored, float aspect);

}  // namespace Weapons::ViewModelFit
