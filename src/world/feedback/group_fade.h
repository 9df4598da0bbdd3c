#pragma once
// A linear fade of a UI group's opacity; it dies with the group.

#include "platform/tween/tween.h"

namespace engine {
class CanvasGroup;
}

engine::Tween FadeGroup(engine::CanvasGroup& group, float alpha, float duration);
