#pragma once
// What a graphic draws into during the UI pass: the frame's batch, the fonts,
// the clock colour fades run on, and the element being drawn (its rectangle,
// world matrix and the canvas-group alpha over it). Graphics give points in
// the element's local space; this turns them into the batch's top-left
// screen pixels.

#include "platform/render/ui_batch.h"
#include "platform/ui/rect_transform.h"

#include <array>

namespace engine {

class UiFonts;

class DrawContext {
public:
    DrawContext(UiBatch& batch, UiFonts& fonts, float screenHeight, double time)
        : batch_(batch), fonts_(fonts), screenHeight_(screenHeight), time_(time) {}

    UiFonts& fonts() { return fonts_; }
    // Unscaled seconds: UI fades run while the game is paused.
    double time() const { return time_; }

    void SetElement(const Rect& rect, const Mat4& localToWorld, float alpha) {
        rect_ = rect;
        toWorld_ = &localToWorld;
        alpha_ = alpha;
    }
    const Rect& rect() const { return rect_; }
    const Mat4& localToWorld() const { return *toWorld_; }
    float alpha() const { return alpha_; }

    // A graphic whose look moves with time (a colour fade under way) asks to
    // be drawn again next frame.
    void KeepAnimating() { animating_ = true; }
    bool animating() const { return animating_; }

    // Local points in the order top-left, top-right, bottom-right, bottom-left
    // (any convex quadrilateral; repeat a point for a triangle). UVs have v down.
    void AddQuad(const std::array<Vec2, 4>& local, const std::array<Vec2, 4>& uvs, Color color, const Texture* texture);
    // A local rectangle showing the texture between two UV corners.
    void AddRect(const Rect& local, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color, const Texture* texture);

private:
    UiBatch& batch_;
    UiFonts& fonts_;
    float screenHeight_;
    double time_;
    Rect rect_;
    const Mat4* toWorld_ = nullptr;
    float alpha_ = 1;
    bool animating_ = false;
};

}  // namespace engine
