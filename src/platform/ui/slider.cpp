/*
 * Turns pointer positions into a value, and the value into anchors. A press or drag becomes a
 * fraction of the track, which goes through SetNormalizedValue to Set, where it is constrained,
 * stored, shown and then announced. Axis and Reversed reduce the four directions to one coordinate
 * and a flip; drawing and dragging both apply them, so the two must stay in agreement.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float& AxisOf(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

int Slider::Axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it reads as 0.
    if (minValue_ == maxValue_) return 0;
    return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float t) { SetValue(Lerp(minValue_, maxValue_, Clamp01(t))); }

float Slider::Constrain(float v) const {
    // std::clamp needs its lower bound first, so a range given backwards, such as 10 to 0, is put
    // in order here.
    v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Constrain(v);
    // An unchanged value raises no event, so a handler that sets the same value again ends here.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

// Changing the range keeps the value inside it (and says so when that moves it).
void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    // Set returns early when the value stays put, yet its place can move: 5 sits at 0.5 in 0 to 10
    // but at 0 in 5 to 10.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Reflected fields are bound directly to value_, past Set, so the value is constrained here,
    // without an event.
    value_ = Constrain(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float t = normalizedValue();
    const float at = Reversed() ? 1 - t : t;
    if (RectTransform* fill = fillRect_.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        // Reversed, a quarter-full slider has its fill anchored from 0.75 to 1.
        if (Reversed()) AxisOf(lo, axis) = at;
        else AxisOf(hi, axis) = at;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        AxisOf(lo, axis) = at;
        AxisOf(hi, axis) = at;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    grabOffset_ = {};
    if (RectTransform* handle = handleRect_.get(); handle && handle->ContainsWorldPoint(e.position)) {
        // Grabbing the handle keeps it under the finger where it was taken, without a jump.
        if (auto local = handle->WorldToLocal(e.position)) grabOffset_ = *local - handle->rect().center();
        return;
    }
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) UpdateDrag(e);
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = handleRect_ ? handleRect_->parentRectTransform()
                                      : (fillRect_ ? fillRect_->parentRectTransform() : nullptr);
    if (!area) return;
    const auto local = area->WorldToLocal(e.position);
    const Rect r = area->rect();
    const int axis = Axis();
    const float length = AxisOf(r.size(), axis);
    if (!local || length <= 0) return;
    // With the area starting at -100, 200 long and no grab offset, a pointer at 50 gives 150 / 200
    // = 0.75.
    float t = (AxisOf(*local - grabOffset_, axis) - AxisOf(r.min(), axis)) / length;
    t = Clamp01(t);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

}  // namespace engine
