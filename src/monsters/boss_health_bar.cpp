#include "monsters/boss_health_bar.h"

#include <algorithm>

void BossHealthBar::OnEnable() {
    if (HealthFill) maxWidth = HealthFill->rect().width;
}

void BossHealthBar::Refresh(int currentHealth, int maxHealth) {
    if (!HealthFill) return;
    const float share = maxHealth > 0 ? std::clamp(static_cast<float>(currentHealth) / maxHealth, 0.0f, 1.0f) : 0;
    // The fill is anchored at one point, so its size is its width.
    HealthFill->SetSizeDelta({maxWidth * share, HealthFill->sizeDelta().y});
    // Whole percents, as the bar's colour bands are written.
    const int hundredth = maxHealth / 100;
    const int percent = hundredth > 0 ? currentHealth / hundredth : 0;
    if (!HealthFillImage) return;
    if (percent >= 50) HealthFillImage->SetColor(GreenColor);
    else if (percent >= 25) HealthFillImage->SetColor(WarningColor);
    else HealthFillImage->SetColor(RedColor);
}
