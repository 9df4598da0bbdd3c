#pragma once
// The boss's health bar on screen ("Prefabs/Ui/BossHealthBar"): a fill whose
// width follows the health, turning to the warning colour below half and to
// red below a quarter.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

class BossHealthBar : public engine::Component {
public:
    engine::Ref<engine::RectTransform> HealthFill;
    engine::Ref<engine::Image> HealthFillImage;
    float maxWidth = 0;  // the fill's width when full
    engine::Color GreenColor;
    engine::Color WarningColor;
    engine::Color RedColor;

    static void Reflect(engine::Fields<BossHealthBar>& f) {
        f("HealthFill", &BossHealthBar::HealthFill)("HealthFillImage", &BossHealthBar::HealthFillImage);
        f("GreenColor", &BossHealthBar::GreenColor)("WarningColor", &BossHealthBar::WarningColor);
        f("RedColor", &BossHealthBar::RedColor);
    }

    // A full bar without a maximum, or a health below 0, shows an empty bar.
    void Refresh(int currentHealth, int maxHealth);

protected:
    void OnEnable() override;
};
