/*
 * Turns one pointer's press, drag and lift into a two-axis input. The press claims the stick by
 * storing its pointer id, and Follow then recomputes handle and input from every position that id
 * reports. Lifting, or disabling the component, goes through ResetInput; with the owner cleared
 * there, later drags of a finger still down match nothing.
 */
#include "platform/controls/floating_joystick.h"

#include <cmath>

namespace engine {
namespace {

// -1, 0 or 1: the axis counts when the direction is within 67.5 degrees of it.
float SnapAxis(float value, float other) {
    constexpr float kTan22_5 = 0.41421356f;
    // For (0.9, 0.3), y reads 0 because 0.3 is below 0.9 * 0.414 = 0.373; for (0.8, 0.4) both axes
    // count. The zero test covers (0, 0), where the comparison alone is false.
    if (value == 0 || std::fabs(value) < std::fabs(other) * kTan22_5) return 0;
    return value > 0 ? 1.0f : -1.0f;
}

}  // namespace

void FloatingJoystick::Awake() {
    RequireRectTransform(gameObject());
    ShowStick(false);
}

void FloatingJoystick::ShowStick(bool shown) {
    // A background that is this very object stays active, as deactivating it would also switch off
    // the touch area.
    if (background_ && &background_->gameObject() != &gameObject()) background_->gameObject().SetActive(shown);
}

void FloatingJoystick::ResetInput() {
    input_ = {};
    owner_.reset();
    if (handle_ && background_) handle_->SetWorldCenter(background_->worldCenter());
    ShowStick(false);
}

void FloatingJoystick::OnPointerDown(PointerEventData& e) {
    if (owner_) return;
    owner_ = e.pointerId;
    if (background_) {
        // Shown first: a hidden stick has never been laid out, and would snap back on showing.
        ShowStick(true);
        background_->SetWorldCenter(e.position);
    }
    Follow(e.position);
}

void FloatingJoystick::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void FloatingJoystick::OnDrag(PointerEventData& e) {
    if (owner_ == e.pointerId) Follow(e.position);
}

void FloatingJoystick::OnPointerUp(PointerEventData& e) {
    if (owner_ == e.pointerId) ResetInput();
}

void FloatingJoystick::Follow(Vec2 point) {
    RectTransform* bg = background_.get();
    if (!bg) return;
    const auto corners = bg->worldCorners();
    const float radius = Vec3::Distance(corners[0], corners[3]) / 2;  // half the on-screen width
    if (radius <= 0) return;
    const Vec2 center = bg->worldCenter();
    Vec2 offset = (point - center) / radius;
    if (offset.Length() > 1) offset = offset.Normalized();
    if (handle_) handle_->SetWorldCenter(center + offset * (radius * handleRange_));

    if (offset.Length() < deadZone_) {
        input_ = {};
        return;
    }
    input_ = {snapX_ ? SnapAxis(offset.x, offset.y) : offset.x, snapY_ ? SnapAxis(offset.y, offset.x) : offset.y};
}

}  // namespace engine
