#include "tools/levelbuild/room_trim.h"

#include <algorithm>
#include <cmath>

namespace levelbuild {
namespace {

constexpr float kBaseHeight = 0.22f;
constexpr float kBaseDepth = 0.05f;
constexpr float kCorniceHeight = 0.2f;
constexpr float kCorniceDepth = 0.1f;
constexpr float kCapHeight = 0.12f;
constexpr float kCapOverhang = 0.08f;  // over the room's side; flush outside, where a neighbour's wall may stand
constexpr float kFrameWidth = 0.16f;
constexpr float kFrameDepth = 0.08f;   // prouder than the baseboard, which stops against it
constexpr float kSliver = 0.01f;

struct Span {
    float from, to;
};

// The stretches of `whole` that no gap covers.
std::vector<Span> Between(Span whole, std::vector<Span> gaps) {
    std::sort(gaps.begin(), gaps.end(), [](Span a, Span b) { return a.from < b.from; });
    std::vector<Span> runs;
    float at = whole.from;
    for (Span g : gaps) {
        if (g.from > at) runs.push_back({at, std::min(g.from, whole.to)});
        at = std::max(at, g.to);
    }
    if (whole.to > at) runs.push_back({at, whole.to});
    return runs;
}

// One wall as the room sees it: `a` runs along it, `d` from its inner face
// into the room, `y` up.
struct Side {
    bool alongX;   // north and south walls run along x
    float face;    // the inner face's z (along x) or x
    float inward;  // +1 or -1: the way into the room
    Span inside;   // the room's inside along the wall
    float floor, top;
    std::vector<SourceOpening> openings;

    Vec3 At(float a, float y, float d) const {
        const float across = face + inward * d;
        return alongX ? Vec3{a, y, across} : Vec3{across, y, a};
    }

    void Box(std::vector<Piece>& out, Span a, float y0, float y1, float d0, float d1) const {
        a = {std::max(a.from, inside.from - kRoomWall), std::min(a.to, inside.to + kRoomWall)};
        if (a.to - a.from < kSliver || y1 - y0 < kSliver) return;
        const Vec3 p = At(a.from, y0, d0), q = At(a.to, y1, d1);
        Piece piece;
        piece.position = (p + q) * 0.5f;
        piece.scale = {std::abs(q.x - p.x), std::abs(q.y - p.y), std::abs(q.z - p.z)};
        piece.trim = true;
        out.push_back(piece);
    }

    // The side's stretch for a strip standing `depth` into the room: the
    // east and west strips stop short of the north and south ones, so no two overlap.
    Span Run(float depth, float pastEnds = 0) const {
        return alongX ? Span{inside.from - pastEnds, inside.to + pastEnds} : Span{inside.from + depth, inside.to - depth};
    }

    float Top(const SourceOpening& o) const { return std::min(floor + o.sill + o.height, top); }
    static Span Gap(const SourceOpening& o) { return {o.at - o.width * 0.5f, o.at + o.width * 0.5f}; }
    static Span Framed(const SourceOpening& o) { return {Gap(o).from - kFrameWidth, Gap(o).to + kFrameWidth}; }
};

void Strips(std::vector<Piece>& out, const Side& s, bool roofed) {
    std::vector<Span> low, high, through;
    for (const SourceOpening& o : s.openings) {
        if (o.sill < kBaseHeight) low.push_back(Side::Framed(o));
        if (s.Top(o) > s.top - kCorniceHeight) high.push_back(Side::Framed(o));
        if (s.Top(o) >= s.top - kSliver) through.push_back(Side::Gap(o));
    }
    for (Span run : Between(s.Run(kBaseDepth), low)) s.Box(out, run, s.floor, s.floor + kBaseHeight, 0, kBaseDepth);
    if (roofed) {
        for (Span run : Between(s.Run(kCorniceDepth), high)) s.Box(out, run, s.top - kCorniceHeight, s.top, 0, kCorniceDepth);
        return;
    }
    // Open to the sky: the cap covers the wall's top, corners included.
    for (Span run : Between(s.Run(kCapOverhang, kRoomWall), through)) {
        s.Box(out, run, s.top, s.top + kCapHeight, -kRoomWall, kCapOverhang);
    }
}

void Frames(std::vector<Piece>& out, const Side& s) {
    for (const SourceOpening& o : s.openings) {
        const Span gap = Side::Gap(o);
        const float bottom = s.floor + o.sill, top = s.Top(o);
        const float low = o.sill > 0 ? std::max(s.floor, bottom - kFrameWidth) : s.floor;
        const float high = std::min(top + kFrameWidth, s.top);
        const Span inside{std::max(gap.from - kFrameWidth, s.inside.from), std::min(gap.to + kFrameWidth, s.inside.to)};
        s.Box(out, {inside.from, gap.from}, low, high, 0, kFrameDepth);
        s.Box(out, {gap.to, inside.to}, low, high, 0, kFrameDepth);
        s.Box(out, gap, top, high, 0, kFrameDepth);
        if (o.sill > 0) s.Box(out, gap, low, bottom, 0, kFrameDepth);
    }
}

}  // namespace

void RoomTrim(std::vector<Piece>& out, Vec3 lo, Vec3 hi, bool roofed,
              const std::map<std::string, std::vector<SourceOpening>>& sides) {
    auto openings = [&](const char* side) {
        auto it = sides.find(side);
        return it == sides.end() ? std::vector<SourceOpening>{} : it->second;
    };
    const Side walls[] = {
        {true, hi.z, -1, {lo.x, hi.x}, lo.y, hi.y, openings("north")},
        {true, lo.z, 1, {lo.x, hi.x}, lo.y, hi.y, openings("south")},
        {false, hi.x, -1, {lo.z, hi.z}, lo.y, hi.y, openings("east")},
        {false, lo.x, 1, {lo.z, hi.z}, lo.y, hi.y, openings("west")},
    };
    for (const Side& s : walls) {
        Strips(out, s, roofed);
        Frames(out, s);
    }
}

}  // namespace levelbuild
