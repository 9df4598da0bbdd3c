/*
 * Turns the platform's pixel insets into anchor fractions: a left inset of 50 on a screen 1000
 * wide gives min.x 0.05, and the clamps at 0.5 keep min from passing max.
 */
#include "hud/safe_area_panel.h"

#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

void SafeAreaPanel::Awake() { engine::RequireRectTransform(gameObject()); }

void SafeAreaPanel::Fit() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const engine::ScreenInsets in = engine::Screen::safeAreaInsets();
    // Anchors in fractions of the screen, so the canvas's scale does not matter.
    const engine::Vec2 min{std::clamp(in.left / w, 0.0f, 0.5f), std::clamp(in.bottom / h, 0.0f, 0.5f)};
    const engine::Vec2 max{std::clamp(1 - in.right / w, 0.5f, 1.0f), std::clamp(1 - in.top / h, 0.5f, 1.0f)};
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    // Fit runs every frame, so unchanged anchors end it here and the rectangle is not written
    // again.
    if (rect->anchorMin() == min && rect->anchorMax() == max) return;
    rect->SetAnchors(min, max);
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}
