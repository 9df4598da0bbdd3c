#pragma once
// Playing an input script into Input, and recording live input into one.

#include "platform/input/input.h"
#include "platform/input/input_script.h"

#include <compare>
#include <cstddef>
#include <functional>
#include <queue>
#include <vector>

namespace engine {

class InputScriptPlayer {
public:
    explicit InputScriptPlayer(InputScript script);

    // Feeds every event due by input.Frame(). Call right after
    // Input::BeginFrame, where live events would go. Controller input for a
    // slot with no controller connects one first, so scripts may skip
    // controller_add.
    void PlayFrame(Input& input);
    // Hands over every event due by frame, by frame and within a frame in
    // script order; a player that starts late plays the frames it missed.
    void PlayThrough(int frame, const std::function<void(int frame, const InputEvent&)>& apply);
    bool Finished() const { return due_.empty(); }
    const InputScript& Script() const { return script_; }

private:
    // The next frame of a script event still to play. A range waits here as
    // one entry, so the queue is as long as the script, not its frames.
    struct Due {
        int frame;
        std::size_t index;
        auto operator<=>(const Due&) const = default;
    };

    InputScript script_;
    std::priority_queue<Due, std::vector<Due>, std::greater<>> due_;
};

// Collects the events that changed Input's state, frame by frame. Within a
// frame, repeated moves of one thing fold into the last one, which leaves
// the replayed state the same.
class InputRecorder {
public:
    void Record(int frame, const InputEvent& event);
    const InputScript& Script() const { return script_; }

private:
    bool FoldIntoLast(int frame, const InputEvent& event);

    InputScript script_;
};

}  // namespace engine
