/*
 * Tracks the filled outline of a page as segments sorted by x that together span its full width
 * without gaps. Insert tries the left edge of each segment through RestingY, then splices the
 * raised segment in, cuts back what it covers and merges equal heights. A failed Insert leaves the
 * outline as it was.
 */
#include "platform/text/skyline_packer.h"

#include <algorithm>
#include <limits>

namespace engine {

SkylinePacker::SkylinePacker(int width, int height) : width_(width), height_(height) {
    skyline_.push_back({0, 0, width});
}

int SkylinePacker::RestingY(size_t index, int width, int height) const {
    const int right = skyline_[index].x + width;
    if (right > width_) return -1;
    int y = 0;
    // A rectangle wider than its segment rests on the highest one it spans: over heights 4 and 9
    // it lands at 9, and the gap above the 4 is lost.
    for (size_t i = index; i < skyline_.size() && skyline_[i].x < right; ++i) y = std::max(y, skyline_[i].y);
    return y + height <= height_ ? y : -1;
}

std::optional<PackedSpot> SkylinePacker::Insert(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;

    // Lowest top edge first, then the narrowest segment to leave wide ones free.
    size_t best = skyline_.size();
    int bestTop = std::numeric_limits<int>::max(), bestWidth = 0;
    for (size_t i = 0; i < skyline_.size(); ++i) {
        const int y = RestingY(i, width, height);
        if (y < 0) continue;
        if (y + height < bestTop || (y + height == bestTop && skyline_[i].width < bestWidth)) {
            best = i, bestTop = y + height, bestWidth = skyline_[i].width;
        }
    }
    if (best == skyline_.size()) return std::nullopt;

    const PackedSpot spot{skyline_[best].x, bestTop - height};
    skyline_.insert(skyline_.begin() + static_cast<std::ptrdiff_t>(best), {spot.x, bestTop, width});

    // Trim or drop the segments now under the new one.
    const int right = spot.x + width;
    size_t next = best + 1;
    while (next < skyline_.size() && skyline_[next].x < right) {
        Segment& s = skyline_[next];
        // Placing a rectangle 30 wide at x 0 over the segment {0, 0, 100} gives covered = 30 and
        // leaves {30, 0, 70}.
        const int covered = right - s.x;
        if (covered < s.width) {
            s.x += covered, s.width -= covered;
            break;
        }
        skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(next));
    }

    // Merge neighbours at the same height so the skyline stays short.
    for (size_t i = 0; i + 1 < skyline_.size();) {
        if (skyline_[i].y == skyline_[i + 1].y) {
            skyline_[i].width += skyline_[i + 1].width;
            skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(i + 1));
        } else {
            ++i;
        }
    }
    return spot;
}

}  // namespace engine
