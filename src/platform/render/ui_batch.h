#pragma once
// What the UI hands the renderer each frame: screen-space quads in drawing
// order (first drawn first), each with its texture, UVs, colour and an
// optional clip rectangle. Pixels, top-left origin. R8 textures (the font
// atlas) are coverage: the quad's colour with the texel as alpha.

#include "platform/math/vec.h"

#include <vector>

namespace engine {

class Texture;

struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    bool operator==(const UiRect&) const = default;
};

struct UiQuad {
    // Corners in order top-left, top-right, bottom-right, bottom-left, so
    // rotated and filled (radial) images can be drawn too.
    Vec2 corners[4];
    Vec2 uvs[4];
    Color color;
    const Texture* texture = nullptr;  // null: white
    UiRect clip;                       // w == 0: no clip
};

class UiBatch {
public:
    void Clear() { quads_.clear(); }
    void Add(const UiQuad& q) { quads_.push_back(q); }
    // An axis-aligned rectangle with a UV rectangle (u0, v0) - (u1, v1); v grows downwards.
    void AddRect(const UiRect& r, const Color& c, const Texture* tex = nullptr, UiRect uv = {0, 0, 1, 1},
                 UiRect clip = {}) {
        UiQuad q;
        q.corners[0] = {r.x, r.y};
        q.corners[1] = {r.x + r.w, r.y};
        q.corners[2] = {r.x + r.w, r.y + r.h};
        q.corners[3] = {r.x, r.y + r.h};
        q.uvs[0] = {uv.x, uv.y};
        q.uvs[1] = {uv.x + uv.w, uv.y};
        q.uvs[2] = {uv.x + uv.w, uv.y + uv.h};
        q.uvs[3] = {uv.x, uv.y + uv.h};
        q.color = c;
        q.texture = tex;
        q.clip = clip;
        quads_.push_back(q);
    }
    const std::vector<UiQuad>& quads() const { return quads_; }

private:
    std::vector<UiQuad> quads_;
};

}  // namespace engine
