/*
 * Turns one brush of a level source into solid pieces. BrushPieces accepts a brush only when it
 * has exactly one shape given by two points, then hands the points to the builder of that shape. A
 * builder that cannot make its shape writes the reason into the shared `error` string and returns
 * an empty list. A room is put together from smaller parts: four walls cut round their openings,
 * optional floor and ceiling slabs, then trim. Footprint works on a finished piece and needs
 * nothing from the builders.
 */
#include "tools/levelbuild/brush_shapes.h"

#include "tools/levelbuild/room_trim.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace levelbuild {
namespace {

using engine::Quat;
using engine::Vec2;

constexpr float kRampThickness = 0.4f;
constexpr float kStepHeight = 0.25f;  // under the character's and the navigation's climb
// Shallower treads read as a slope too steep to walk to the navigation
// build, which sees two rises within its reach.
constexpr float kMinTread = 0.5f;

Vec3 Min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 Max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

// Sizes passed in are Max minus Min, so they are not negative; this catches corners that share a
// coordinate on some axis.
bool Flat(Vec3 size) { return size.x <= 0 || size.y <= 0 || size.z <= 0; }

// The corners may come in any order: (1, 0, 4) and (3, 2, 0) give size (2, 2, 4) and centre (2, 1,
// 2) either way round.
std::vector<Piece> Box(Vec3 a, Vec3 b, std::string& error) {
    const Vec3 size = Max(a, b) - Min(a, b);
    if (Flat(size)) {
        error = "a box needs two corners that differ in x, y and z";
        return {};
    }
    return {Piece{PieceShape::Cube, (a + b) * 0.5f, Quat::Identity(), size, {}}};
}

std::vector<Piece> Ramp(Vec3 low, Vec3 high, float width, std::string& error) {
    const Vec3 along = high - low;
    // The second length leaves out y, so a vertical ramp is refused: it would have no heading to
    // turn the cube to.
    if (along.Length() < 0.1f || Vec2{along.x, along.z}.Length() < 0.1f || width <= 0) {
        error = "a ramp needs a low and a high edge apart in x or z, and a width";
        return {};
    }
    const Quat turn = Quat::LookRotation(along.Normalized());
    // The points lie on the walking surface, so the cube is sunk by half its thickness along its
    // own up, not the world's; its top face then passes through both.
    const Vec3 centre = (low + high) * 0.5f - turn * Vec3::Up() * (kRampThickness * 0.5f);
    return {Piece{PieceShape::Cube, centre, turn, {width, kRampThickness, along.Length()}, {}}};
}

// Each step is a full block from the shared base up to its own tread, so nothing is hollow
// underneath.
std::vector<Piece> Stairs(Vec3 low, Vec3 high, float width, int steps, std::string& error) {
    const Vec3 flat{high.x - low.x, 0, high.z - low.z};
    const float rise = high.y - low.y;
    if (flat.Length() < 0.1f || rise <= 0 || width <= 0) {
        error = "stairs need a bottom and a higher top apart in x or z, and a width";
        return {};
    }
    // A step count in the source wins over the computed one. Otherwise the rise is divided so that
    // no step is higher than kStepHeight: a rise of 1.1 gives 4.4, rounded up to 5 steps.
    const int n = steps > 0 ? steps : std::max(1, static_cast<int>(std::ceil(rise / kStepHeight)));
    const Vec3 dir = flat.Normalized();
    const Quat turn = Quat::LookRotation(dir);
    const float run = flat.Length() / static_cast<float>(n);
    // Four steps need a flat length of 2; over 1.5 each tread would be 0.375 deep, and the stairs
    // are refused.
    if (run < kMinTread) {
        error = fmt::format("stairs rising {} need {} steps, each at least {} deep: {} long, not {}", rise, n, kMinTread,
                            kMinTread * static_cast<float>(n), flat.Length());
        return {};
    }
    const float base = low.y - 0.1f;  // into the floor below, so no seam shows
    std::vector<Piece> pieces;
    for (int i = 0; i < n; ++i) {
        // Counting from i + 1 puts the last tread exactly at high.y: a rise of 1 in 4 steps has
        // tops at 0.25, 0.5, 0.75 and 1 above low.
        const float top = low.y + rise * static_cast<float>(i + 1) / static_cast<float>(n);
        // The half places the block's centre in the middle of its tread; with a run of 0.5 the
        // centres are 0.25, 0.75 and so on from the bottom edge.
        Vec3 at = low + dir * (run * (static_cast<float>(i) + 0.5f));
        at.y = (base + top) * 0.5f;
        pieces.push_back({PieceShape::Cube, at, turn, {width, top - base, run}, {}});
    }
    return pieces;
}

std::vector<Piece> Wedge(Vec3 a, Vec3 b, const std::string& rise, std::string& error) {
    const Vec3 size = Max(a, b) - Min(a, b);
    static const std::pair<const char*, Vec3> sides[] = {
        {"north", Vec3::Forward()}, {"south", Vec3::Back()}, {"east", Vec3::Right()}, {"west", Vec3::Left()}};
    const Vec3* dir = nullptr;
    for (auto& [name, d] : sides) {
        if (rise == name) dir = &d;
    }
    // An empty or misspelt side matches no entry and ends here, before `dir` is dereferenced
    // below.
    if (!dir) {
        error = "a wedge's \"rise\" is north, south, east or west";
        return {};
    }
    if (Flat(size)) {
        error = "a wedge needs two corners that differ in x, y and z";
        return {};
    }
    // The unit wedge climbs toward its own +z.
    const bool acrossX = dir->x != 0;
    // Scale applies before the turn, in the wedge's own axes. Rising east or west its z lies along
    // the world's x, so the two extents swap: a size of (4, 1, 2) rising east is scaled (2, 1, 4).
    const Vec3 scale = acrossX ? Vec3{size.z, size.y, size.x} : size;
    return {Piece{PieceShape::Wedge, (a + b) * 0.5f, Quat::LookRotation(*dir), scale, {}}};
}

constexpr float kSlab = 0.5f;
// Trim without a material of its own: darker than the walls, so it reads as a separate part.
constexpr float kTrimShade = 0.68f;

// One wall of a room, along x (north and south) or z (east and west), with
// its openings cut out: solid stretches between them and lintels above.
void Wall(std::vector<Piece>& out, Vec3 lo, Vec3 hi, bool alongX, std::vector<SourceOpening> gaps, std::string& error) {
    // Takes a stretch along the wall and a height range, and maps them to x or z. Slivers under
    // 0.01 are dropped, so an opening on the floor gets no sill piece and one reaching the wall's
    // top no lintel.
    auto box = [&](float a0, float a1, float y0, float y1, bool overhead) {
        if (a1 - a0 < 0.01f || y1 - y0 < 0.01f) return;
        Vec3 p0 = alongX ? Vec3{a0, y0, lo.z} : Vec3{lo.x, y0, a0};
        Vec3 p1 = alongX ? Vec3{a1, y1, hi.z} : Vec3{hi.x, y1, a1};
        for (Piece& p : Box(p0, p1, error)) {
            p.overhead = overhead;
            out.push_back(p);
        }
    };
    // The sweep below moves one way only, so the openings must come in order along the wall;
    // `gaps` is a copy and the caller's list keeps its order.
    std::sort(gaps.begin(), gaps.end(), [](const SourceOpening& a, const SourceOpening& b) { return a.at < b.at; });
    float from = alongX ? lo.x : lo.z;
    const float end = alongX ? hi.x : hi.z;
    for (const SourceOpening& g : gaps) {
        const float a = g.at - g.width * 0.5f, b = g.at + g.width * 0.5f;
        // `from` is the wall's start at first and the previous opening's end afterwards, so one
        // test finds both an opening outside the wall and an overlap. The slack of 0.01 lets
        // openings touch.
        if (a < from - 0.01f || b > end + 0.01f || g.width <= 0 || g.height <= 0 || g.sill < 0) {
            error = "an opening lies outside its wall or overlaps another";
            return;
        }
        // A wall from 0 to 10 and 3 high, with an opening at 4, 2 wide, 2 high and no sill,
        // becomes a solid 0 to 3, a lintel over 3 to 5 from height 2 to 3, and a solid 5 to 10. An
        // opening's `at` is a level coordinate, not a distance from the wall's end.
        box(from, a, lo.y, hi.y, false);
        box(a, b, lo.y, lo.y + g.sill, false);
        box(a, b, lo.y + g.sill + g.height, hi.y, true);
        from = b;
    }
    box(from, end, lo.y, hi.y, false);
}

std::vector<Piece> Room(const SourceBrush& b, Vec3 a, Vec3 c, const std::string& material, std::string& error) {
    const Vec3 lo = Min(a, c), hi = Max(a, c);
    if (Flat(hi - lo)) {
        error = "a room needs two corners that differ in x, y and z";
        return {};
    }
    std::map<std::string, std::vector<SourceOpening>> sides;
    for (const SourceOpening& o : b.openings) {
        if (o.side != "north" && o.side != "south" && o.side != "east" && o.side != "west") {
            error = "an opening's \"side\" is north, south, east or west";
            return {};
        }
        sides[o.side].push_back(o);
    }
    std::vector<Piece> out;
    // The north and south walls run past the room by a wall's thickness and fill the corners; the
    // east and west ones fit between them, so no two walls overlap.
    Wall(out, {lo.x - kRoomWall, lo.y, hi.z}, {hi.x + kRoomWall, hi.y, hi.z + kRoomWall}, true, sides["north"], error);
    Wall(out, {lo.x - kRoomWall, lo.y, lo.z - kRoomWall}, {hi.x + kRoomWall, hi.y, lo.z}, true, sides["south"], error);
    Wall(out, {hi.x, lo.y, lo.z}, {hi.x + kRoomWall, hi.y, hi.z}, false, sides["east"], error);
    Wall(out, {lo.x - kRoomWall, lo.y, lo.z}, {lo.x, hi.y, hi.z}, false, sides["west"], error);
    // Done before the slabs and the trim are added, as those carry materials of their own.
    for (Piece& p : out) p.material = material;
    auto slab = [&](float y0, float y1, const std::string& m, bool overhead) {
        for (Piece& p : Box({lo.x - kRoomWall, y0, lo.z - kRoomWall}, {hi.x + kRoomWall, y1, hi.z + kRoomWall}, error)) {
            p.material = m;
            p.overhead = overhead;
            out.push_back(p);
        }
    };
    if (!b.floor.empty()) slab(lo.y - kSlab, lo.y, b.floor, false);
    if (!b.ceiling.empty()) slab(hi.y, hi.y + kSlab, b.ceiling, true);
    if (b.trim.on && error.empty()) {
        // Marks where the trim begins, so the loop below leaves the walls and slabs as they are.
        const size_t first = out.size();
        RoomTrim(out, lo, hi, !b.ceiling.empty(), sides);
        for (size_t i = first; i < out.size(); ++i) {
            out[i].material = b.trim.material.empty() ? material : b.trim.material;
            out[i].shade = b.trim.material.empty() ? kTrimShade : 1;
        }
    }
    // A failed wall has already added some of its pieces, so the whole list is thrown away. This
    // also means `error` must be empty on entry, or a good room comes back as nothing.
    return error.empty() ? out : std::vector<Piece>{};
}

bool TwoCorners(const std::vector<Vec3>& v) { return v.size() == 2; }

}  // namespace

std::vector<Piece> BrushPieces(const SourceBrush& b, const std::string& material, std::string& error) {
    // Each test adds 1 for a shape that is present, so both a brush with none and a brush with
    // several are refused, and the chain below finds the single one.
    const int shapes = !b.box.empty() + !b.ramp.empty() + !b.stairs.empty() + !b.wedge.empty() + !b.room.empty();
    if (shapes != 1) {
        error = "a brush has one shape: \"box\", \"ramp\", \"stairs\", \"wedge\" or \"room\"";
        return {};
    }
    const std::vector<Vec3>& corners = !b.box.empty()      ? b.box
                                       : !b.ramp.empty()   ? b.ramp
                                       : !b.stairs.empty() ? b.stairs
                                       : !b.wedge.empty()  ? b.wedge
                                                           : b.room;
    if (!TwoCorners(corners)) {
        error = "a brush's shape is two points: [[x, y, z], [x, y, z]]";
        return {};
    }
    // A room leaves early because the loop below gives every piece the brush's material, which
    // would overwrite those of its floor, ceiling and trim.
    if (!b.room.empty()) return Room(b, corners[0], corners[1], material, error);
    std::vector<Piece> pieces = !b.box.empty()    ? Box(corners[0], corners[1], error)
                                : !b.ramp.empty() ? Ramp(corners[0], corners[1], b.width, error)
                                : !b.stairs.empty() ? Stairs(corners[0], corners[1], b.width, b.steps, error)
                                                    : Wedge(corners[0], corners[1], b.rise, error);
    for (Piece& p : pieces) p.material = material;
    return pieces;
}

// Takes the unit square at the piece's mid-height through scale, turn and move, then drops y. The
// corners go round in order, so joining them draws the outline: scale (4, 1, 2) at x 10, unturned,
// gives (8, -1), (12, -1), (12, 1), (8, 1).
std::vector<Vec2> Footprint(const Piece& p) {
    std::vector<Vec2> corners;
    for (Vec2 c : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}}) {
        const Vec3 w = p.position + p.rotation * Vec3{c.x * p.scale.x, 0, c.y * p.scale.z};
        corners.push_back({w.x, w.z});
    }
    return corners;
}

}  // namespace levelbuild
