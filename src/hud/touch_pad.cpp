/*
 * Follows touches from frame to frame and turns the movement of those inside the rectangle into
 * DeltaPosition and an event. Update first brings fingerIds up to date through Track, then reads
 * phase and position from the stored copies, so that order must stay.
 */
#include "hud/touch_pad.h"

#include "hud/input_extension.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

#include <algorithm>

void TouchPad::Awake() { engine::RequireRectTransform(gameObject()); }

void TouchPad::Update() {
    const auto touches = engine::Input::Main().Touches();
    if (touches.empty()) {
        DeltaPosition = {};
        return;
    }
    for (const engine::Touch& t : touches) Track(t);

    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    for (const engine::Touch& t : fingerIds) {
        const bool inside = rect->ContainsWorldPoint(engine::UiSystem::ScreenToUi(t.position));
        if (inside && t.phase == engine::TouchPhase::Moved) {
            // Input counts y down; the pad, like the look pad, counts it up.
            DeltaPosition = {t.Delta().x, -t.Delta().y};
            OnTouchPadValueChanged.Invoke(DeltaPosition);
        } else {
            DeltaPosition = {};
        }
    }
}

void TouchPad::Track(const engine::Touch& touch) {
    // Fingers are matched by id, because the stored copy is replaced with the new one on each
    // update.
    auto it = std::find_if(fingerIds.begin(), fingerIds.end(), [&](const engine::Touch& f) { return f.id == touch.id; });
    if (it != fingerIds.end()) {
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) fingerIds.erase(it);
        else *it = touch;
        return;
    }
    // Only a touch that begins on the right half, on open ground, is followed.
    if (touch.phase == engine::TouchPhase::Began && touch.position.x > engine::Screen::width() / 2.0f &&
        !InputExtension::IsRaycastUI(touch, filterPrefix)) {
        fingerIds.push_back(touch);
    }
}
