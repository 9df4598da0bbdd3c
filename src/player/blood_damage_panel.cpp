/*
 * Raises the overlay to full alpha on a hit and hands the way back to zero to one tween.
 */
#include "player/blood_damage_panel.h"

#include "platform/log/log.h"
#include "platform/ui/canvas_group.h"
#include "world/feedback/group_fade.h"

void BloodDamage_Panel::Damage() {
    engine::Ref<engine::CanvasGroup> group = GetComponent<engine::CanvasGroup>();
    if (!group) {
        engine::log::Error("BloodDamage_Panel on '{}' needs a CanvasGroup", gameObject().name());
        return;
    }
    group->SetAlpha(1);
    bloodTweener.Kill();
    // The callback tests this reference, since the overlay may be gone when the fade ends.
    engine::Ref<engine::GameObject> overlay(&gameObject());
    bloodTweener = FadeGroup(*group, 0, kFadeDuration).OnComplete([overlay] {
        if (overlay) overlay->SetActive(false);
    });
}
