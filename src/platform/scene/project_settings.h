#pragma once
// Project-wide names and settings read from assets/project.json: the names of
// layers 0-31, the first scene and the fixed physics step.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);
    // A bit mask of the named layers; unknown names are logged and skipped.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void SetName(int layer, std::string name);
};

// The physics step project.json may ask for, in seconds.
inline constexpr float kMinFixedTimestep = 0.001f;
inline constexpr float kMaxFixedTimestep = 0.1f;

struct ProjectSettings {
    std::string firstScene = "Bootstrap";
    float fixedTimestep = 0.02f;
    static const ProjectSettings& Get();
    static void Load();  // from project.json under the resource root
};

}  // namespace engine
