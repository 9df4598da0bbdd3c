/*
 * Plays a script through a queue of upcoming frames and records live events into a new script. The
 * player keeps one queue entry per script event, pops those that are due, hands them over and puts
 * a range back with its next frame. The recorder appends events in frame order, first trying to
 * merge a new one into the last.
 */
#include "platform/input/script_playback.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {
namespace {

// ControllerEvent is left out on purpose: a scripted add or remove must not connect a controller
// first.
std::optional<int> ControllerSlot(const InputEvent& event) {
    return std::visit(
        [](const auto& e) -> std::optional<int> {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, StickEvent> || std::is_same_v<E, TriggerEvent> ||
                          std::is_same_v<E, ButtonEvent>) {
                return e.slot;
            } else {
                return std::nullopt;
            }
        },
        event);
}

}  // namespace

// Entries compare by frame, then by index, so events due on one frame come out in script order.
InputScriptPlayer::InputScriptPlayer(InputScript script) : script_(std::move(script)) {
    std::vector<Due> starts;
    starts.reserve(script_.events.size());
    for (std::size_t i = 0; i < script_.events.size(); ++i) starts.push_back({script_.events[i].frames.first, i});
    due_ = decltype(due_)(std::greater<>{}, std::move(starts));
}

void InputScriptPlayer::PlayFrame(Input& input) {
    PlayThrough(input.Frame(), [&](int, const InputEvent& event) {
        if (std::optional<int> slot = ControllerSlot(event); slot && !input.ControllerInSlot(*slot)) {
            input.Apply(ControllerEvent{*slot, true, {}});
        }
        input.Apply(event);
    });
}

// Events 0-4/2 and 3, played first at frame 4, come out as 0, 2, 3, 4: a range goes back into the
// queue after each turn, so others can fall between its frames.
void InputScriptPlayer::PlayThrough(int frame, const std::function<void(int, const InputEvent&)>& apply) {
    while (!due_.empty() && due_.top().frame <= frame) {
        Due now = due_.top();
        due_.pop();
        const ScriptedEvent& scripted = script_.events[now.index];
        apply(now.frame, scripted.event);
        // Written so that a script built in code with odd numbers can neither overflow nor stall.
        int step = std::max(scripted.frames.step, 1);
        // 2-10/4 plays 2, 6 and 10; at 10 the rest is 0, less than the step, and the entry is
        // gone.
        if (scripted.frames.last - now.frame >= step) due_.push({now.frame + step, now.index});
    }
}

void InputRecorder::Record(int frame, const InputEvent& event) {
    // Frames only go forward in a script.
    int last = script_.events.empty() ? 0 : script_.events.back().frames.first;
    // After an event on frame 12, one reported for frame 10 is stored at 12.
    frame = std::max(frame, last);
    if (!FoldIntoLast(frame, event)) script_.events.push_back({FrameRange::At(frame), event});
}

// Looks at the last event only, so a key press between two mouse moves keeps them apart and their
// order intact. False means the caller must append.
bool InputRecorder::FoldIntoLast(int frame, const InputEvent& event) {
    if (script_.events.empty() || script_.events.back().frames != FrameRange::At(frame)) return false;
    InputEvent& last = script_.events.back().event;
    if (last.index() != event.index()) return false;
    // Positions and stick values are absolute: the last one is all that
    // counts. Deltas and text add up (relative motion arrives in whole
    // pixels, so the sum is exact).
    return std::visit(
        [&](auto& previous) {
            using E = std::decay_t<decltype(previous)>;
            // Cannot throw, as both variants were just found to hold the same type.
            const E& next = std::get<E>(event);
            if constexpr (std::is_same_v<E, MouseMoveEvent>) {
                previous = next;
                return true;
            } else if constexpr (std::is_same_v<E, MouseDeltaEvent>) {
                // (3, 0) followed by (2, -1) becomes (5, -1).
                previous.delta += next.delta;
                return true;
            } else if constexpr (std::is_same_v<E, TextEvent>) {
                previous.text += next.text;
                return true;
            } else if constexpr (std::is_same_v<E, TouchEvent>) {
                // Down, Up and Cancel must stay separate events, and so must moves of different
                // fingers.
                bool sameMove = previous.action == TouchAction::Move && next.action == TouchAction::Move &&
                                previous.id == next.id;
                if (sameMove) previous = next;
                return sameMove;
            } else if constexpr (std::is_same_v<E, StickEvent>) {
                bool same = previous.slot == next.slot && previous.stick == next.stick;
                if (same) previous = next;
                return same;
            } else if constexpr (std::is_same_v<E, TriggerEvent>) {
                bool same = previous.slot == next.slot && previous.trigger == next.trigger;
                if (same) previous = next;
                return same;
            } else {
                // Other kinds, such as key presses, count one by one and get their own entry.
                return false;
            }
        },
        last);
}

}  // namespace engine
