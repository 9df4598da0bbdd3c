/*
 * Turns quads in an element's local space into batch quads in screen pixels. SetElement must come
 * first, because the matrix pointer starts out null.
 */
#include "platform/ui/draw_context.h"

namespace engine {

void DrawContext::AddQuad(const std::array<Vec2, 4>& local, const std::array<Vec2, 4>& uvs, Color color,
                          const Texture* texture) {
    UiQuad q;
    for (size_t i = 0; i < 4; ++i) {
        const Vec3 w = toWorld_->MultiplyPoint3x4({local[i].x, local[i].y, 0});
        q.corners[i] = {w.x, screenHeight_ - w.y};
        q.uvs[i] = uvs[i];
    }
    q.color = color;
    q.texture = texture;
    batch_.Add(q);
}

void DrawContext::AddRect(const Rect& r, Vec2 uv0, Vec2 uv1, Color color, const Texture* texture) {
    // Local y grows upwards but v grows downwards, so yMax goes with uv0.y.
    AddQuad({Vec2{r.xMin(), r.yMax()}, Vec2{r.xMax(), r.yMax()}, Vec2{r.xMax(), r.yMin()}, Vec2{r.xMin(), r.yMin()}},
            {uv0, Vec2{uv1.x, uv0.y}, uv1, Vec2{uv0.x, uv1.y}}, color, texture);
}

}  // namespace engine
