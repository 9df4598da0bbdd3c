/*
 * Paints a level from above into an in-memory RGB image and saves it as a PNG. The brushes are
 * broken into pieces and sorted by height; their footprints fix the image's extent and scale, and
 * one mapping then turns world x and z into pixels for all that follows. Later paint covers
 * earlier paint, so the order of drawing matters: pieces from low to high, then wires, unit marks,
 * the player's arrow and the title. Drawing goes through a small canvas that drops pixels outside
 * the image, so shapes may run over its edge.
 */
#include "tools/levelbuild/level_map.h"

#include "platform/log/log.h"
#include "tools/levelbuild/brush_shapes.h"
#include "tools/levelbuild/scene_writer.h"

#include <stb_easy_font.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace levelbuild {
namespace {

using engine::Vec2;

// Three bytes with no padding: the canvas hands its pixels straight to the PNG writer as 3-channel
// rows, so another member here would break the picture.
struct Rgb {
    uint8_t r, g, b;
};

Rgb FromColor(Color c, float light = 1) {
    auto ch = [light](float v) { return static_cast<uint8_t>(std::clamp(v * light, 0.0f, 1.0f) * 255); };
    return {ch(c.r), ch(c.g), ch(c.b)};
}

class Canvas {
public:
    Canvas(int w, int h, Rgb fill) : w_(w), h_(h), px_(static_cast<size_t>(w * h), fill) {}

    void Plot(int x, int y, Rgb c) {
        // Clips here, so the shape methods need not keep x and y inside the image.
        if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y * w_ + x)] = c;
    }
    // A convex polygon, filled by rows.
    void Fill(const std::vector<Vec2>& poly, Rgb c) {
        float top = 1e9f, bottom = -1e9f;
        for (Vec2 p : poly) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        for (int y = std::max(0, static_cast<int>(std::floor(top))); y <= std::min(h_ - 1, static_cast<int>(bottom)); ++y) {
            // Rows are sampled at their middle, half a pixel down.
            const float fy = static_cast<float>(y) + 0.5f;
            float left = 1e9f, right = -1e9f;
            for (size_t i = 0; i < poly.size(); ++i) {
                Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
                // One end counts as inside and the other as outside, so a corner shared by two
                // edges is crossed once. A level edge never passes, which keeps the division below
                // from having a zero divisor.
                if ((a.y <= fy && b.y > fy) || (b.y <= fy && a.y > fy)) {
                    const float x = a.x + (fy - a.y) / (b.y - a.y) * (b.x - a.x);
                    left = std::min(left, x), right = std::max(right, x);
                }
            }
            // Fills from the leftmost to the rightmost crossing, which is why the polygon must be
            // convex. A row with no crossing keeps left at 1e9 and right at -1e9, and the loop
            // does not run.
            for (int x = static_cast<int>(std::round(left)); x < static_cast<int>(std::round(right)); ++x) Plot(x, y, c);
        }
    }
    void Line(Vec2 a, Vec2 b, Rgb c) {
        // One step more than the longer axis has pixels, so the line has no gaps and n is at least
        // 1 even when both ends meet. From (0,0) to (10,4), n is 11.
        const int n = static_cast<int>(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y))) + 1;
        for (int i = 0; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            Plot(static_cast<int>(a.x + (b.x - a.x) * t), static_cast<int>(a.y + (b.y - a.y) * t), c);
        }
    }
    void Outline(const std::vector<Vec2>& poly, Rgb c) {
        for (size_t i = 0; i < poly.size(); ++i) Line(poly[i], poly[(i + 1) % poly.size()], c);
    }
    void Disc(Vec2 at, float radius, Rgb c) {
        for (int y = static_cast<int>(at.y - radius); y <= static_cast<int>(at.y + radius); ++y) {
            for (int x = static_cast<int>(at.x - radius); x <= static_cast<int>(at.x + radius); ++x) {
                const float dx = static_cast<float>(x) - at.x, dy = static_cast<float>(y) - at.y;
                if (dx * dx + dy * dy <= radius * radius) Plot(x, y, c);
            }
        }
    }
    // Text in stb's small built-in font, `scale` pixels per font pixel.
    void Text(Vec2 at, const std::string& text, Rgb c, int scale = 1) {
        static char buffer[60000];
        // The font call returns the number of quads it fitted into the buffer. A quad takes 64
        // bytes, four vertices of 16, which is the 16 floats v moves on by.
        const int quads = stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer, sizeof buffer);
        const float* v = reinterpret_cast<const float*>(buffer);
        for (int q = 0; q < quads; ++q, v += 16) {
            // Each quad: four vertices of x, y, z and a packed colour.
            for (int y = static_cast<int>(v[1]) * scale; y < static_cast<int>(v[9]) * scale; ++y) {
                for (int x = static_cast<int>(v[0]) * scale; x < static_cast<int>(v[4]) * scale; ++x) {
                    Plot(static_cast<int>(at.x) + x, static_cast<int>(at.y) + y, c);
                }
            }
        }
    }
    bool Write(const std::filesystem::path& file) const {
        std::error_code ec;
        // An error in making the folder is not reported here; it shows as the PNG failing to open.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        return stbi_write_png(file.string().c_str(), w_, h_, 3, px_.data(), w_ * 3) != 0;
    }

private:
    int w_, h_;
    // Row by row from the top: pixel (x, y) is at y * w_ + x.
    std::vector<Rgb> px_;
};

struct Placed {
    Piece piece;
    Color color;
};

// Flattens nested groups into one list of coloured pieces; a brush without a material takes the
// one of the group around it.
void CollectPieces(const LevelSource& s, const std::vector<SourceBrush>& list, const std::string& material,
                   std::vector<Placed>& out) {
    for (const SourceBrush& b : list) {
        const std::string& m = b.material.empty() ? material : b.material;
        if (!b.brushes.empty()) {
            CollectPieces(s, b.brushes, m, out);
            continue;
        }
        std::string error;
        for (const Piece& p : BrushPieces(b, m, error)) {
            // Overhead pieces would hide the floor in a view from above, so they stay out, as do
            // trim and brushes that are drawn only.
            if (p.overhead || p.trim || !b.solid) continue;
            auto it = s.materials.find(p.material);
            // A material the source does not define shows as magenta.
            out.push_back({p, it == s.materials.end() ? Color{1, 0, 1, 1} : it->second.color});
        }
    }
}

// The height a piece is sorted and lit by: its middle plus the upward share of half its thickness.
// A slab at y 2, 1 thick and tilted 60 degrees, gives 2 + 0.5 * 0.5 = 2.25, which is not its
// highest corner.
float Top(const Piece& p) { return p.position.y + std::abs((p.rotation * Vec3{0, p.scale.y * 0.5f, 0}).y); }

// The first match wins, so order is meaning: the level's own volumes go by name because they come
// with no catalogue entry, and a door that needs a key takes the key's colour before the plain
// door grey is reached. Magenta marks a kind the catalogue does not know.
Rgb UnitColour(const SourceUnit& u, const UnitKind* k) {
    if (u.kind == "Exit") return {70, 220, 110};
    if (u.kind == "End") return {250, 200, 60};
    if (u.kind == "Hurt") return {140, 230, 60};
    if (u.kind == "Death") return {255, 100, 30};
    if (u.kind == "Culling") return {90, 90, 140};
    if (u.kind == "Spawner") return {255, 60, 200};
    if (u.kind == "Station") return {240, 160, 50};
    if (!k) return {255, 0, 255};
    if (k->wayOut) return {250, 200, 60};
    const KeyColour c = k->key != KeyColour::None ? k->key : k->doorNeeds;
    if (c == KeyColour::Red) return {240, 70, 70};
    if (c == KeyColour::Blue) return {80, 140, 255};
    if (c == KeyColour::Yellow) return {250, 220, 60};
    if (k->defaults.isMonster) return {230, 40, 40};
    if (k->defaults.isSecret) return {200, 90, 255};
    if (k->checkpoint) return {90, 200, 255};
    if (k->door) return {200, 200, 210};
    if (k->isSwitch) return {120, 255, 140};
    if (k->volume) return {90, 200, 200};
    return {235, 235, 235};
}

}  // namespace

bool DrawLevelMap(const LevelSource& source, UnitCatalogue& catalogue, const std::filesystem::path& png) {
    std::vector<Placed> pieces;
    CollectPieces(source, source.brushes, "", pieces);
    // Lowest first, so a higher piece paints over what lies under it.
    std::sort(pieces.begin(), pieces.end(), [](const Placed& a, const Placed& b) { return Top(a.piece) < Top(b.piece); });
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f, low = 1e9f, high = -1e9f;
    for (const Placed& p : pieces) {
        for (Vec2 c : Footprint(p.piece)) minX = std::min(minX, c.x), maxX = std::max(maxX, c.x), minZ = std::min(minZ, c.y), maxZ = std::max(maxZ, c.y);
        low = std::min(low, Top(p.piece)), high = std::max(high, Top(p.piece));
    }
    // With no pieces the bounds are still at their starting values, and no size can be worked out
    // from them.
    if (pieces.empty()) return false;
    const float margin = 2;
    // Aims at 1400 pixels for the longer side within limits: 100 m gives 14, 50 m would give 28
    // and is held at 16, 300 m would give 4.7 and is raised to 6.
    const float ppm = std::clamp(1400.0f / std::max(maxX - minX, maxZ - minZ), 6.0f, 16.0f);  // pixels per metre
    const int w = static_cast<int>((maxX - minX + 2 * margin) * ppm), h = static_cast<int>((maxZ - minZ + 2 * margin) * ppm) + 24;
    // Image y grows downwards, so z is flipped to keep north up. The 24 pixels leave a strip for
    // the title: at 10 pixels a metre, the northmost point lands on row 2 * 10 + 24 = 44.
    auto at = [&](float x, float z) { return Vec2{(x - minX + margin) * ppm, (maxZ - z + margin) * ppm + 24}; };
    auto footprint = [&](const Piece& p) {
        std::vector<Vec2> out;
        for (Vec2 c : Footprint(p)) out.push_back(at(c.x, c.y));
        return out;
    };

    Canvas canvas(w, h, {18, 18, 24});
    for (const Placed& p : pieces) {
        // From 0 at the lowest top to 1 at the highest, giving light from 0.55 to 1.15; a level
        // all at one height gets 0 and not 0 / 0.
        const float lift = high > low ? (Top(p.piece) - low) / (high - low) : 0;
        canvas.Fill(footprint(p.piece), FromColor(p.color, 0.55f + 0.6f * lift));
        canvas.Outline(footprint(p.piece), FromColor(p.color, 0.35f));
    }

    std::map<std::string, Vec2> where;
    // All places are gathered before the wires are drawn, since a unit may wake one that comes
    // later in the file.
    for (const SourceUnit& u : source.units) where[u.id] = at(u.at.x, u.at.z);
    for (const SourceUnit& u : source.units) {
        for (const auto* list : {&u.onCreate, &u.onDestroy}) {
            for (const std::string& t : *list) {
                // Green for what wakes on creation, red for what wakes on removal. The count check
                // skips unknown ids, which where[t] would otherwise add at the origin.
                if (where.count(t)) canvas.Line(where[u.id], where[t], list == &u.onCreate ? Rgb{90, 200, 90} : Rgb{200, 90, 90});
            }
        }
    }
    for (const SourceUnit& u : source.units) {
        const UnitKind* k = IsVolumeKind(u.kind) ? nullptr : catalogue.Describe(u.kind);
        const Rgb c = UnitColour(u, k);
        const Vec2 p = where[u.id];
        if (IsVolumeKind(u.kind) || (k && k->volume)) {
            // Volumes are drawn at their true size and turn; the ways out are filled, the others
            // outlined so the floor stays visible.
            Piece box{PieceShape::Cube, u.at, engine::Quat::Euler(0, u.facing, 0), u.size, {}};
            if (u.kind == "Exit" || u.kind == "End" || (k && k->wayOut)) canvas.Fill(footprint(box), c);
            else canvas.Outline(footprint(box), c);
        } else if (k && k->door) {
            // A bar of fixed size, 2.4 m wide like the default opening, whatever the door's own
            // template measures.
            Piece bar{PieceShape::Cube, u.at, engine::Quat::Euler(0, u.facing, 0), {2.4f, 1, 0.5f}, {}};
            canvas.Fill(footprint(bar), c);
        } else if (k && k->defaults.isMonster) {
            // Grows with the scale but not below 3 pixels: 7.2 at 16 pixels a metre, while 2.7 at
            // 6 is raised to 3.
            canvas.Disc(p, std::max(3.0f, ppm * 0.45f), c);
            canvas.Disc(p, std::max(1.0f, ppm * 0.2f), {40, 0, 0});
        } else if (k && k->key != KeyColour::None) {
            canvas.Fill({{p.x, p.y - 6}, {p.x + 6, p.y}, {p.x, p.y + 6}, {p.x - 6, p.y}}, c);
        } else {
            canvas.Disc(p, 2.5f, c);
        }
    }
    const Vec2 s = at(source.player.at.x, source.player.at.z);
    const float yaw = source.player.facing * 3.14159265f / 180;
    // The minus follows the flipped z: facing 0 gives (0, -1), up the image, and facing 90 gives
    // (1, 0), to the right.
    const Vec2 f{std::sin(yaw), -std::cos(yaw)}, side{-f.y, f.x};
    canvas.Fill({{s.x + f.x * 10, s.y + f.y * 10}, {s.x - f.x * 6 + side.x * 6, s.y - f.y * 6 + side.y * 6},
                 {s.x - f.x * 6 - side.x * 6, s.y - f.y * 6 - side.y * 6}},
                {255, 255, 255});
    canvas.Text({8, 6}, source.title + "  (north up, " + std::to_string(static_cast<int>(ppm)) + " px a metre)", {220, 220, 220}, w > 700 ? 2 : 1);
    if (!canvas.Write(png)) {
        engine::log::Error("cannot write the map {}", png.string());
        return false;
    }
    return true;
}

}  // namespace levelbuild
