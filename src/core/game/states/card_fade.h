#pragma once
// A canvas group's alpha eased from one value to another over game time,
// in-out sine, the way the screens fade their cards.

#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class CanvasGroup;
}

engine::Routine FadeGroup(engine::Ref<engine::CanvasGroup> group, float from, float to, float seconds);
