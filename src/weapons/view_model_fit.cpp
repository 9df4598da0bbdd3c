#include "weapons/view_model_fit.h"

#include <algorithm>
#include <cmath>

namespace Weapons::ViewModelFit {

float Inward(float aspect) { return aspect > 0 ? std::min(1.f, aspect / kAuthoredAspect) : 1.f; }

// Shrinking by the square root keeps an upright phone's weapon readable
// instead of a toy, yet narrow enough to stay on the screen.
float Size(float aspect) { return std::sqrt(Inward(aspect)); }

// Lifted as it shrinks, clear of the touch buttons low on a tall screen.
engine::Vec3 Place(engine::Vec3 authored, float aspect) {
    return {authored.x * Inward(aspect), authored.y * Size(aspect), authored.z};
}

}  // namespace Weapons::ViewModelFit
