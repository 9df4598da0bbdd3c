#include "player/crosshire.h"

#include "platform/scene/world.h"

void Crosshire::ShowHitCrosshire() {
    EnableHitCount = 1;
    SetMarkers(true);
    enableHitObjects = true;
}

void Crosshire::Update() {
    if (!enableHitObjects) return;
    if (EnableHitCount > 0) {
        EnableHitCount -= 10 * engine::Time::deltaTime();
    } else {
        SetMarkers(false);
        enableHitObjects = false;
    }
}

void Crosshire::SetMarkers(bool on) {
    for (auto& marker : CrossHireHitObjects) {
        if (marker) marker->SetActive(on);
    }
}
