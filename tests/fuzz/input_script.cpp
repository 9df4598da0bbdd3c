// Input scripts: what parses is formatted and must read back the same.

#include "fuzz_support.h"
#include "platform/input/input_script.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::ParsedInputScript parsed = engine::ParseInputScript(fuzz::Text(data, size));
    const auto& events = parsed.script.events;
    if (parsed.error) {
        fuzz::Check(events.empty(), "a script with an error has no events");
        return 0;
    }
    fuzz::Check(std::is_sorted(events.begin(), events.end(),
                               [](const auto& a, const auto& b) { return a.frame < b.frame; }),
                "events are in frame order");
    fuzz::Check(events.empty() || events.front().frame >= 0, "frames are not negative");
    const engine::ParsedInputScript again = engine::ParseInputScript(engine::FormatInputScript(parsed.script));
    fuzz::Check(!again.error && again.script == parsed.script, "a formatted script reads back the same");
    return 0;
}
