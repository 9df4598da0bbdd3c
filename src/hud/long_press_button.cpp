/*
 * Turns pointer events into state that can be polled, and drag events into optional callbacks. A
 * press or release sets its edge flag and makes sure the ClearEdges routine is running, which
 * later drops both flags, while isPressed holds from press to release.
 */
#include "hud/long_press_button.h"

#include "platform/ui/rect_transform.h"

void LongPressButton::Awake() { engine::RequireRectTransform(gameObject()); }

void LongPressButton::OnPointerDown(engine::PointerEventData&) {
    isPressed = true;
    isDown = true;
    ClearEdgesAfterNextTicks();
}

void LongPressButton::OnPointerUp(engine::PointerEventData&) {
    isPressed = false;
    isUp = true;
    ClearEdgesAfterNextTicks();
}

void LongPressButton::Update() {
    // Runs on every frame of the hold, not once per press.
    if (isPressed && PressedAction) PressedAction();
}

void LongPressButton::OnBeginDrag(engine::PointerEventData&) {
    onDrag = true;
    if (OnDragStartAction) OnDragStartAction();
}

void LongPressButton::OnDrag(engine::PointerEventData& e) {
    if (OnDragActionMouseDelta) OnDragActionMouseDelta(e.delta);
    if (OnDragAction) OnDragAction(e.position);
    if (OnDragEvent) OnDragEvent(e);
}

void LongPressButton::OnEndDrag(engine::PointerEventData&) {
    onDrag = false;
    if (OnEndDragAction) OnEndDragAction();
}

void LongPressButton::OnDisable() {
    isPressed = isDown = isUp = false;
    // An empty handle doesn't count as running, so the first press after the button is shown again
    // can start a new clearing.
    clearing_ = {};
}

void LongPressButton::ClearEdgesAfterNextTicks() {
    // A press and a release that arrive together share one routine, since it clears both flags.
    if (!clearing_.Running()) clearing_ = StartRoutine(ClearEdges());
}

engine::Routine LongPressButton::ClearEdges() {
    // Resumes in the next frame, after its ticks have polled the edges.
    co_await engine::NextFrame();
    isDown = false;
    isUp = false;
}
