#pragma once
// Fingers on the screen, and the mouse while its left button is held (it
// acts as a touch on the UI). Phases follow the usual touch model: a pointer
// that ends is reported Ended (or Canceled) for exactly one frame, then gone.

#include "platform/math/vec.h"

#include <span>
#include <utility>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    static constexpr int kMouseId = -1;

    int id = 0;                // 0.. for fingers, kMouseId for the mouse
    Vec2 position;             // pixels, top-left origin
    Vec2 previousPosition;     // where the frame began (where it began, on its first frame)
    TouchPhase phase = TouchPhase::Began;

    Vec2 Delta() const { return position - previousPosition; }
    bool operator==(const Touch&) const = default;
};

class PointerSet {
public:
    // Each returns whether anything changed. A press of an id that is
    // already down is a move; moves and ends of unknown ids are ignored.
    bool Press(int id, Vec2 position);
    bool Move(int id, Vec2 position);
    bool Release(int id, TouchPhase how = TouchPhase::Ended);
    void BeginFrame();

    // The mouse, when present, comes first.
    std::span<const Touch> All() const { return pointers_; }
    std::span<const Touch> Fingers() const;
    const Touch* Find(int id) const;

private:
    Touch* FindLive(int id);
    bool EndsNextFrame(int id) const;

    std::vector<Touch> pointers_;
    // A pointer pressed and released within one frame still shows Began
    // first; its end is reported on the next frame.
    std::vector<std::pair<int, TouchPhase>> endNextFrame_;
};

}  // namespace engine
