#pragma once
// The movement stick of the touch controls. Its object is the area the stick
// may appear in (give it a raycast target, e.g. a transparent Image): where
// a finger lands in it, the stick's background appears centred under the
// finger, and the handle follows the finger within the background's radius
// (times handleRange). The input is the handle's offset in -1..1 on each
// axis (x right, y up), 0 inside the dead zone; the stick hides and the
// input returns to 0 when the finger lifts.
//
// One finger holds it at a time; other fingers landing on it are ignored, so
// buttons and the look pad can be used alongside.

#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

#include <optional>

namespace engine {

class FloatingJoystick final : public Component,
                               public IPointerDownHandler,
                               public IInitializePotentialDragHandler,
                               public IDragHandler,
                               public IPointerUpHandler {
public:
    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    Vec2 Direction() const { return input_; }
    bool IsHeld() const { return owner_.has_value(); }
    // Lets go at once: input (0, 0) and the stick hidden; the finger that
    // held it moves nothing until it lifts and touches again.
    void ResetInput();

    RectTransform* background() const { return background_.get(); }
    void SetBackground(RectTransform* r) { background_ = r; }
    RectTransform* handle() const { return handle_.get(); }
    void SetHandle(RectTransform* r) { handle_ = r; }
    // How far the handle travels, in background radii.
    float handleRange() const { return handleRange_; }
    void SetHandleRange(float r) { handleRange_ = r; }
    // Offsets shorter than this (0..1) read as no input.
    float deadZone() const { return deadZone_; }
    void SetDeadZone(float d) { deadZone_ = Clamp01(d); }
    // Snapping turns an axis into -1, 0 or 1 (eight directions with both).
    bool snapX() const { return snapX_; }
    void SetSnapX(bool on) { snapX_ = on; }
    bool snapY() const { return snapY_; }
    void SetSnapY(bool on) { snapY_ = on; }

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    static void Reflect(Fields<FloatingJoystick>& f) {
        f("background", &FloatingJoystick::background_)("handle", &FloatingJoystick::handle_);
        f("handleRange", &FloatingJoystick::handleRange_)("deadZone", &FloatingJoystick::deadZone_);
        f("snapX", &FloatingJoystick::snapX_)("snapY", &FloatingJoystick::snapY_);
    }

protected:
    void Awake() override;
    void OnDisable() override { ResetInput(); }

private:
    void Follow(Vec2 point);
    void ShowStick(bool shown);

    Ref<RectTransform> background_;
    Ref<RectTransform> handle_;
    float handleRange_ = 1;
    float deadZone_ = 0;
    bool snapX_ = false;
    bool snapY_ = false;

    Vec2 input_;
    std::optional<int> owner_;  // the pointer holding the stick
};

}  // namespace engine
