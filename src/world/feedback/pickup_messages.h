#pragma once
// The floating text of a pickup: it rises from the bottom of the screen to
// about the pickup point, then sinks away and goes back to the UI pool.
// Several float at once; nothing shows outside play.

#include <string>

class PickupMessages {
public:
    static constexpr const char* kTemplate = "Prefabs/Ui/PickupText";

    static void SpawnMessage(const std::string& text, float showDuration, float hideDuration);
};
