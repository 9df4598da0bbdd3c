#pragma once
// Packs rectangles into a fixed-size page by keeping the skyline of what has
// been placed and putting each new rectangle as low as it fits. Glyphs of a
// size share heights, so the skyline stays flat and waste stays small.

#include <optional>
#include <vector>

namespace engine {

struct PackedSpot {
    int x = 0, y = 0;
};

class SkylinePacker {
public:
    SkylinePacker(int width, int height);

    // Where a width x height rectangle goes, or nothing when the page is full.
    std::optional<PackedSpot> Insert(int width, int height);

private:
    struct Segment {
        int x, y, width;
    };

    // The y at which a rectangle starting at segment `index` rests, or -1.
    int RestingY(size_t index, int width, int height) const;

    int width_, height_;
    std::vector<Segment> skyline_;
};

}  // namespace engine
