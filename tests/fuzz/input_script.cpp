// Input scripts: what parses keeps to its text's size and, formatted, reads
// back the same.

#include "fuzz_support.h"
#include "platform/input/input_script.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::ParsedInputScript parsed = engine::ParseInputScript(fuzz::Text(data, size));
    const auto& events = parsed.script.events;
    if (parsed.error) {
        // Parsing is all or nothing: events read before the fault are not handed out.
        fuzz::Check(events.empty(), "a script with an error has no events");
        return 0;
    }
    // A range of frames stays one event with first, last and step, so a short text cannot grow
    // into a long list.
    fuzz::Check(events.size() <= size, "a script holds no more events than its text has characters");
    fuzz::Check(std::all_of(events.begin(), events.end(),
                            [](const engine::ScriptedEvent& e) {
                                return e.frames.first >= 0 && e.frames.first <= e.frames.last && e.frames.step >= 1;
                            }),
                "frame ranges run forward from frame 0 on");
    // Compares the parsed scripts, not the texts, as the input may be spelled differently from the
    // formatter's output.
    const engine::ParsedInputScript again = engine::ParseInputScript(engine::FormatInputScript(parsed.script));
    fuzz::Check(!again.error && again.script == parsed.script, "a formatted script reads back the same");
    return 0;
}
