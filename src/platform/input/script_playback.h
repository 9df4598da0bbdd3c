#pragma once
// Playing an input script into Input, and recording live input into one.

#include "platform/input/input.h"
#include "platform/input/input_script.h"

#include <cstddef>

namespace engine {

class InputScriptPlayer {
public:
    explicit InputScriptPlayer(InputScript script);

    // Feeds every event due by input.Frame(). Call right after
    // Input::BeginFrame, where live events would go. Controller input for a
    // slot with no controller connects one first, so scripts may skip
    // controller_add.
    void PlayFrame(Input& input);
    bool Finished() const { return next_ == script_.events.size(); }
    const InputScript& Script() const { return script_; }

private:
    InputScript script_;
    std::size_t next_ = 0;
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
