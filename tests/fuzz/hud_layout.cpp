// The touch-control layout as the preference store holds it under
// "UiPositionElements".

#include "fuzz_support.h"
#include "hud/hud_layout.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const HudLayoutRead read = ReadHudLayout(fuzz::Text(data, size));
    // Exactly one of the two must be present: a layout with an error fails, and so does neither.
    fuzz::Check(read.layout.has_value() != !read.error.empty(), "a document reads, or says why not");
    if (!read.layout) return 0;
    const TouchControlsStyle& style = read.layout->style;
    // A NaN fails these comparisons too, so it cannot pass as a style in range.
    fuzz::Check(style.opacity >= TouchControlsStyle::kMinOpacity && style.opacity <= TouchControlsStyle::kMaxOpacity &&
                    style.size >= TouchControlsStyle::kMinSize && style.size <= TouchControlsStyle::kMaxSize,
                "the style is within its ranges");
    for (const UiPositionSave& s : read.layout->items) {
        fuzz::Check(!s.Name.empty() && std::isfinite(s.Position.x) && std::isfinite(s.Scale.y), "records are usable");
    }
    const std::string written = WriteHudLayout(*read.layout);
    const HudLayoutRead again = ReadHudLayout(written);
    // The input may be spelled differently from what is written, so the first written text, not
    // the input, is what the second must match exactly.
    fuzz::Check(again.layout && WriteHudLayout(*again.layout) == written, "a written layout reads back the same");
    return 0;
}
