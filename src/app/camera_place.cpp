/*
 * Turns the text of a camera place into numbers, or into a message saying what is wrong with it.
 * ParseCameraPlace splits the text at its commas, checks the count, converts each part with Number
 * and checks the pitch last. The parts are views into the caller's text, so they must not outlive
 * it.
 */
#include "app/camera_place.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <vector>

namespace {

constexpr std::string_view kForm = "x,y,z,yaw[,pitch]";

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Empty parts are kept, so "1,,2" gives three parts and an empty text gives one. The gap is then
// refused by Number, not passed over.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    for (size_t from = 0;;) {
        const size_t comma = text.find(',', from);
        // Without a further comma the count is huge, and substr cuts it at the end of the text.
        parts.push_back(Trimmed(text.substr(from, comma - from)));
        if (comma == std::string_view::npos) return parts;
        from = comma + 1;
    }
}

// A finite number and nothing else ("1e400", "nan" and "2m" are not).
std::optional<float> Number(std::string_view s) {
    float value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars takes no leading plus sign, so "+5" is refused as well.
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<CameraPlace> ParseCameraPlace(std::string_view text, std::string& error) {
    const std::vector<std::string_view> parts = Split(text);
    if (parts.size() < 4 || parts.size() > 5) {
        error = fmt::format("expected {}, got '{}' ({} {})", kForm, text, parts.size(),
                            parts.size() == 1 ? "value" : "values");
        return std::nullopt;
    }
    static constexpr const char* kNames[] = {"x", "y", "z", "yaw", "pitch"};
    // With four parts the pitch stays 0, a level look, and passes the range check below.
    float values[5] = {};
    for (size_t i = 0; i < parts.size(); ++i) {
        std::optional<float> v = Number(parts[i]);
        if (!v) {
            error = fmt::format("expected {} in numbers, but {} is '{}'", kForm, kNames[i], parts[i]);
            return std::nullopt;
        }
        values[i] = *v;
    }
    if (values[4] < -90 || values[4] > 90) {
        error = fmt::format("pitch {} is past straight up or down: give -90 to 90", parts[4]);
        return std::nullopt;
    }
    return CameraPlace{values[0], values[1], values[2], values[3], values[4]};
}
