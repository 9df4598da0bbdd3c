#include "platform/json/record.h"

#include <charconv>

namespace engine::json_detail {

double ShortestDouble(float value) {
    char text[32];
    const auto printed = std::to_chars(text, text + sizeof text, value);
    double shortest = 0;
    const auto parsed = std::from_chars(text, printed.ptr, shortest);
    // Non-finite values and any double-rounding surprise keep the plain widening.
    if (parsed.ec != std::errc{} || static_cast<float>(shortest) != value) return value;
    return shortest;
}

}  // namespace engine::json_detail
