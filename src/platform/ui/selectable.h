#pragma once
// The base of the controls a pointer works (buttons, sliders, toggles):
// interactable or not, and a colour-tint transition that fades a target
// graphic between the normal, highlighted (pointer over it), pressed and
// disabled colours. Under a CanvasGroup that is not interactable a control
// shows its disabled colour and ignores pointers, but still blocks them from
// what lies below.

#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"

#include <optional>

namespace engine {

enum class Transition { None, ColorTint };

template <>
struct EnumNames<Transition> {
    static constexpr std::pair<Transition, const char*> values[] = {{Transition::None, "None"},
                                                                    {Transition::ColorTint, "ColorTint"}};
};

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // unscaled seconds
    bool operator==(const ColorBlock&) const = default;

    static void Reflect(Fields<ColorBlock>& f) {
        f("normalColor", &ColorBlock::normalColor)("highlightedColor", &ColorBlock::highlightedColor);
        f("pressedColor", &ColorBlock::pressedColor)("disabledColor", &ColorBlock::disabledColor);
        f("colorMultiplier", &ColorBlock::colorMultiplier)("fadeDuration", &ColorBlock::fadeDuration);
    }
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { ChangeShown(*this, interactable_, on); }
    // Interactable and allowed by the canvas groups above (as of the last layout).
    bool IsInteractable() const { return interactable_ && groupsAllow_; }
    Transition transition() const { return transition_; }
    void SetTransition(Transition t) { ChangeShown(*this, transition_, t); }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c) { ChangeShown(*this, colors_, c); }
    // The graphic the tint goes to; by default the one on this object.
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g) {
        targetGraphic_ = g;
        MarkUiChanged(*this);
    }

    State currentState() const;
    bool IsPressed() const { return pointersDown_ > 0; }
    bool IsHighlighted() const { return pointersInside_ > 0; }

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    // The layout pass, each frame: what the groups above allow; starts the
    // transition to the state that follows.
    void Refresh(bool groupsAllowInteraction);

    template <class T>
    static void Reflect(Fields<T>& f) {
        f("interactable", &Selectable::interactable_)("transition", &Selectable::transition_);
        f("colors", &Selectable::colors_)("targetGraphic", &Selectable::targetGraphic_);
    }

protected:
    void Awake() override;
    // Derived controls call these first.
    void OnEnable() override { MarkUiChanged(*this); }
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CountPointer(int& count, int change);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    Ref<RectTransform> element_;

    // Counted per pointer, so two fingers on one control release it only when both lift.
    int pointersInside_ = 0;
    int pointersDown_ = 0;
    bool groupsAllow_ = true;
    std::optional<State> shown_;  // what the target graphic shows or fades to
};

}  // namespace engine
