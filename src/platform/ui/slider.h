#pragma once
// A value between a minimum and a maximum, set by pressing or dragging
// along the slider. The fill rectangle stretches from the start to the
// value and the handle sits at the value, both by their anchors inside
// their parents (the fill area and the handle slide area).

#include "platform/ui/selectable.h"
#include "platform/ui/value_event.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::pair<SliderDirection, const char*> values[] = {
        {SliderDirection::LeftToRight, "LeftToRight"},
        {SliderDirection::RightToLeft, "RightToLeft"},
        {SliderDirection::BottomToTop, "BottomToTop"},
        {SliderDirection::TopToBottom, "TopToBottom"}};
};

class Slider final : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    // Raised with the new value whenever it changes, except through SetValueWithoutNotify.
    ValueEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    float minValue() const { return minValue_; }
    void SetMinValue(float v);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection d);
    RectTransform* fillRect() const { return fillRect_.get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    static void Reflect(Fields<Slider>& f) {
        Selectable::Reflect(f);
        f("fillRect", &Slider::fillRect_)("handleRect", &Slider::handleRect_)("direction", &Slider::direction_);
        f("minValue", &Slider::minValue_)("maxValue", &Slider::maxValue_)("wholeNumbers", &Slider::wholeNumbers_);
        f("value", &Slider::value_);
    }

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float Constrain(float v) const;
    void UpdateVisuals();
    // The value under the pointer, kept at the same offset from the handle it was grabbed by.
    void UpdateDrag(const PointerEventData& e);
    int Axis() const;
    bool Reversed() const;

    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Vec2 grabOffset_;
};

}  // namespace engine
