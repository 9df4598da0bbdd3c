#include "platform/runtime/device_profile.h"

#include "platform/input/names.h"

#include <array>

namespace engine {
namespace {

// A phone held in landscape with its camera cut-out on the left and a
// gesture bar along the bottom edge, 19.5:9; a 4:3 tablet with rounded
// corners; a desktop window without insets.
constexpr std::array<std::pair<std::string_view, DeviceProfile>, 3> kProfiles{{
    {"desktop", {1280, 720, {}, false}},
    {"phone", {1560, 720, {80, 0, 40, 24}, true}},
    {"tablet", {1280, 960, {24, 24, 24, 24}, true}},
}};

}  // namespace

DeviceProfile ProfileOf(Device device) { return kProfiles[static_cast<std::size_t>(device)].second; }

std::string_view DeviceName(Device device) { return kProfiles[static_cast<std::size_t>(device)].first; }

std::optional<Device> ParseDevice(std::string_view name) {
    for (std::size_t i = 0; i < kProfiles.size(); ++i) {
        if (input_names::EqualsIgnoreCase(kProfiles[i].first, name)) return static_cast<Device>(i);
    }
    return std::nullopt;
}

}  // namespace engine
