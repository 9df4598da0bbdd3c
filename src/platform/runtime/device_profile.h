#pragma once
// What kind of device a run pretends to be: its screen (size, aspect and the
// safe-area insets of a notch and rounded corners) and whether input is
// touch only. `shooter --device phone` on a desktop shows what a phone shows.

#include "platform/render/screen.h"

#include <optional>
#include <string_view>

namespace engine {

enum class Device { Desktop, Phone, Tablet };

struct DeviceProfile {
    int width;
    int height;
    ScreenInsets insets;
    bool touchOnly;
};

DeviceProfile ProfileOf(Device device);
// "phone", "tablet" or "desktop", any case.
std::optional<Device> ParseDevice(std::string_view name);
std::string_view DeviceName(Device device);

}  // namespace engine
