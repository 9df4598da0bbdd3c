/*
 * Compares the direction of each drag event with a stored earlier one, using i to space out the
 * samples.
 */
#include "hud/drag_joystick.h"

#include "platform/ui/rect_transform.h"

void DragJoystick::Awake() { engine::RequireRectTransform(gameObject()); }

void DragJoystick::OnDrag(engine::PointerEventData& e) {
    // A zero move has no direction to normalize.
    const engine::Vec2 n = e.delta.SqrLength() > 0 ? e.delta.Normalized() : engine::Vec2{};
    Delta = OldPosition - n;
    if (i == 1) {
        OldPosition = n;
        i = 0;
    } else {
        ++i;
    }
}

void DragJoystick::OnEndDrag(engine::PointerEventData&) { Delta = {}; }
