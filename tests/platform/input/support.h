#pragma once
// Shared by the input tests: readable failure output and a one-frame driver.

#include "platform/input/input.h"

#include <fmt/format.h>

#include <initializer_list>
#include <ostream>

namespace engine {

inline void PrintTo(Vec2 v, std::ostream* os) { *os << fmt::format("({}, {})", v.x, v.y); }

inline void PrintTo(TouchPhase p, std::ostream* os) {
    constexpr const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    *os << kNames[static_cast<int>(p)];
}

// One frame of the main loop: begin, then the frame's events.
inline void RunFrame(Input& input, std::initializer_list<InputEvent> events = {}) {
    input.BeginFrame();
    for (const InputEvent& e : events) input.Apply(e);
}

}  // namespace engine
