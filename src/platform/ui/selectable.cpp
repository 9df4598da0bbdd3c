/*
 * Counts the pointers over and pressing a control and turns the counts into one state, which tints
 * the target graphic. The pointer handlers only count and mark the UI changed; the tint follows
 * when Refresh next runs and finds a state other than shown_.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

namespace engine {

void Selectable::Awake() {
    element_ = &RequireRectTransform(gameObject());
    element_->AddPart(*this);
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnDestroy() {
    if (element_) element_->RemovePart(*this);
}

void Selectable::OnDisable() {
    MarkUiChanged(*this);
    pointersInside_ = 0;
    pointersDown_ = 0;
    // Makes the next Refresh apply its state without a fade, even if it is the same state as
    // before.
    shown_.reset();
    if (transition_ == Transition::ColorTint && targetGraphic_) targetGraphic_->CrossFadeColor(colors_.normalColor, 0);
}

Selectable::State Selectable::currentState() const {
    // The order is the priority: a disabled control stays disabled under a finger, and a pressed
    // one does not show as highlighted.
    if (!IsInteractable()) return State::Disabled;
    if (IsPressed()) return State::Pressed;
    if (IsHighlighted()) return State::Highlighted;
    return State::Normal;
}

void Selectable::Refresh(bool groupsAllowInteraction) {
    groupsAllow_ = groupsAllowInteraction;
    const State state = currentState();
    if (shown_ == state) return;
    // The first state after enabling shows at once; changes fade.
    const float fade = shown_ ? colors_.fadeDuration : 0;
    shown_ = state;
    if (transition_ != Transition::ColorTint || !targetGraphic_) return;
    Color target = colors_.normalColor;
    switch (state) {
        case State::Normal: break;
        case State::Highlighted: target = colors_.highlightedColor; break;
        case State::Pressed: target = colors_.pressedColor; break;
        case State::Disabled: target = colors_.disabledColor; break;
    }
    targetGraphic_->CrossFadeColor(target * colors_.colorMultiplier, fade);
}

void Selectable::OnPointerEnter(PointerEventData&) { CountPointer(pointersInside_, +1); }
void Selectable::OnPointerExit(PointerEventData&) { CountPointer(pointersInside_, -1); }
void Selectable::OnPointerDown(PointerEventData&) { CountPointer(pointersDown_, +1); }
void Selectable::OnPointerUp(PointerEventData&) { CountPointer(pointersDown_, -1); }

void Selectable::CountPointer(int& count, int change) {
    // OnDisable zeroes the counts, so the up of an earlier press may still arrive; a count of -1
    // would swallow the next press.
    count = std::max(count + change, 0);
    MarkUiChanged(*this);  // the state shown may change
}

}  // namespace engine
