#pragma once
// The look pad of the touch controls: how far the finger that holds it moved
// this frame, in screen pixels (x right, y up), 0 while it is still. The
// finger that lands on the pad's area (give it a raycast target, e.g. a
// transparent Image) owns it until it lifts; other fingers are ignored, so
// the movement stick and buttons can be used alongside.

#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

#include <optional>

namespace engine {

class DragPad final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // The owning finger's movement in the last UI frame.
    Vec2 Delta() const;
    float Horizontal() const { return Delta().x; }
    float Vertical() const { return Delta().y; }
    bool IsHeld() const { return owner_.has_value(); }
    // Lets go: reads 0 until a finger lands on the pad again.
    void ResetInput() { owner_.reset(); }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void Awake() override { RequireRectTransform(gameObject()); }
    void OnDisable() override { ResetInput(); }

private:
    std::optional<int> owner_;
};

}  // namespace engine
