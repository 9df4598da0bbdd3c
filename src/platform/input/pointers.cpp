/*
 * Tracks pointers that are down and gives each a phase per frame. Press, Move and Release change
 * the list during a frame; BeginFrame drops the pointers that ended, resets the rest and then
 * applies the ends held back from the frame before. An id counts as live only while it is listed,
 * not over and not waiting to end.
 */
#include "platform/input/pointers.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

bool IsOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

}  // namespace

bool PointerSet::Press(int id, Vec2 position) {
    auto pending = std::find_if(endNextFrame_.begin(), endNextFrame_.end(), [&](auto& e) { return e.first == id; });
    if (pending != endNextFrame_.end()) {
        // Lifted and put down again within one frame: it never left.
        endNextFrame_.erase(pending);
        // Works only after the erase above, since FindLive hides an id that is waiting to end.
        Move(id, position);
        return true;
    }
    if (FindLive(id)) return Move(id, position);
    Touch touch{id, position, position, TouchPhase::Began};
    // The mouse goes to the front because Fingers returns the tail after it.
    pointers_.insert(id == Touch::kMouseId ? pointers_.begin() : pointers_.end(), touch);
    return true;
}

bool PointerSet::Move(int id, Vec2 position) {
    Touch* t = FindLive(id);
    if (!t || t->position == position) return false;
    t->position = position;
    if (t->phase != TouchPhase::Began) {
        // Compared with the frame's start, not the last move: 10 to 14 and back to 10 is
        // Stationary again.
        t->phase = t->position == t->previousPosition ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    return true;
}

bool PointerSet::Release(int id, TouchPhase how) {
    Touch* t = FindLive(id);
    if (!t) return false;
    if (t->phase == TouchPhase::Began) {
        // From here FindLive no longer finds the id, so further moves and releases this frame are
        // ignored.
        endNextFrame_.emplace_back(id, how);
    } else {
        t->phase = how;
    }
    return true;
}

void PointerSet::BeginFrame() {
    std::erase_if(pointers_, [](const Touch& t) { return IsOver(t.phase); });
    for (Touch& t : pointers_) {
        t.previousPosition = t.position;
        t.phase = TouchPhase::Stationary;
    }
    // The list must be empty before the loop, or FindLive would return null for these very ids.
    auto ending = std::move(endNextFrame_);
    endNextFrame_.clear();
    for (auto [id, how] : ending) {
        if (Touch* t = FindLive(id)) t->phase = how;
    }
}

std::span<const Touch> PointerSet::Fingers() const {
    auto first = std::find_if(pointers_.begin(), pointers_.end(), [](const Touch& t) { return t.id != Touch::kMouseId; });
    return {first, pointers_.end()};
}

const Touch* PointerSet::Find(int id) const {
    // A finger that ended this frame and one pressed again with its id can
    // both be listed; the live one wins.
    const Touch* found = nullptr;
    for (const Touch& t : pointers_) {
        if (t.id != id) continue;
        if (!IsOver(t.phase)) return &t;
        found = &t;
    }
    return found;
}

Touch* PointerSet::FindLive(int id) {
    if (EndsNextFrame(id)) return nullptr;
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Touch& t) { return t.id == id && !IsOver(t.phase); });
    return it == pointers_.end() ? nullptr : &*it;
}

bool PointerSet::EndsNextFrame(int id) const {
    return std::any_of(endNextFrame_.begin(), endNextFrame_.end(), [&](auto& e) { return e.first == id; });
}

}  // namespace engine
