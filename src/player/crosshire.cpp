/*
 * A hit turns the markers on and sets a countdown that Update runs off; apart from that, Update
 * blanks the whole group while the HUD is at a nonzero step.
 */
#include "player/crosshire.h"

#include "hud/player_hud_panel.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"

void Crosshire::ShowHitCrosshire() {
    EnableHitCount = 1;
    SetMarkers(true);
    enableHitObjects = true;
}

void Crosshire::Update() {
    HideWhileCovered();
    if (!enableHitObjects) return;
    if (EnableHitCount > 0) {
        // Loses 10 a second: at 0.02 seconds a frame, 1 lasts about five frames.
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

void Crosshire::HideWhileCovered() {
    const PlayerHudPanel* hud = PlayerHudPanel::Spawned();
    const bool covered = hud && hud->ControllStep != 0;
    if (covered == covered_) return;
    covered_ = covered;
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetAlpha(covered ? 0 : 1);
}
