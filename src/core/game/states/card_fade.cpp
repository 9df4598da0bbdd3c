/*
 * Sets the group's alpha once a frame along a cosine curve until the time is up, then to the exact
 * end value.
 */
#include "core/game/states/card_fade.h"

#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"

#include <algorithm>
#include <cmath>
#include <numbers>

engine::Routine FadeGroup(engine::Ref<engine::CanvasGroup> group, float from, float to, float seconds) {
    for (float t = 0; t < seconds; t += engine::Time::deltaTime()) {
        // The card may go while it fades (a state switch destroys it).
        if (!group) co_return;
        // Half a cosine wave: a quarter through, k is about 0.15; halfway, 0.5.
        const float k = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * std::clamp(t / seconds, 0.f, 1.f));
        group->SetAlpha(from + (to - from) * k);
        co_await engine::NextFrame();
    }
    // The loop stops short of the end value, and with seconds at 0 it never runs.
    if (group) group->SetAlpha(to);
}
