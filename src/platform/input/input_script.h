#pragma once
// Input scripts: timed input events as text that drive a run frame by frame.
// Tests and demos write them by hand; InputRecorder writes them from live
// play. One event per line:
//
//   <frames> <event> <args...>      # a comment runs to the end of the line
//
// <frames> is N, A-B (every frame from A to B) or A-B/S (every S-th frame
// from A to B). Frame 0 is the first frame of the run; positions are pixels
// from the top-left corner. Names ignore case.
//
//   key_down K | key_up K | key_tap K         K: W, 7, Space, F1, LeftShift, ...
//   text T                                     typed characters; "quote" text with spaces
//   mouse_move X Y | mouse_delta DX DY | wheel DY
//   mouse_down B | mouse_up B | mouse_click B  B: Left, Right, Middle, X1, X2
//   touch_down ID X Y | touch_move ID X Y | touch_up ID | touch_cancel ID
//   controller_add [SLOT [NAME]] | controller_remove [SLOT]
//   stick Left|Right X Y [SLOT]                -1..1, up is +Y
//   trigger Left|Right V [SLOT]                0..1
//   button_down B [SLOT] | button_up B [SLOT] | button_tap B [SLOT]   B: A, B, X, Y, Start, DPadUp, ...
//   gyro X Y Z                                 the gyroscope's rate, radians per second
//   app_background | app_foreground            the app leaves the screen or comes back
//
// A tap or click presses on its frame and releases on the next. Controller
// events go to slot 0 unless given one. A range stays one event however many
// frames it covers, so a script's memory follows the length of its text.

#include "platform/input/input_event.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Every step-th frame from first to last; last is a frame the range plays.
struct FrameRange {
    int first = 0;
    int last = 0;
    int step = 1;

    static FrameRange At(int frame) { return {frame, frame, 1}; }
    bool operator==(const FrameRange&) const = default;
};

struct ScriptedEvent {
    FrameRange frames;
    InputEvent event;
    bool operator==(const ScriptedEvent&) const = default;
};

struct InputScript {
    // In script order, which is also the order of the events due on one frame.
    std::vector<ScriptedEvent> events;

    // -1 for an empty script.
    int LastFrame() const;
    bool operator==(const InputScript&) const = default;
};

struct ScriptError {
    int line;  // 1-based; 0 when the whole file is at fault
    std::string message;

    // "line 7: key_down: unknown key 'Foo'"
    std::string ToString() const;
};

struct ParsedInputScript {
    InputScript script;                 // empty when there is an error
    std::optional<ScriptError> error;
};

ParsedInputScript ParseInputScript(std::string_view text);
ParsedInputScript LoadInputScript(const std::string& path);

// The text ParseInputScript reads back to the same script.
std::string FormatInputScript(const InputScript& script);
// Logs an error and returns false when the file cannot be written.
bool SaveInputScript(const std::string& path, const InputScript& script);

// The event part of a line, e.g. "key_down W".
std::string FormatInputEvent(const InputEvent& event);

}  // namespace engine
