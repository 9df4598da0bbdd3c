#include "hud/player_hud_panel.h"

#include "core/game_root.h"

void PlayerHudPanel::Reflect(engine::Fields<PlayerHudPanel>& f) {
    f("AmmoEmptyLight", &PlayerHudPanel::AmmoEmptyLight)("HealthEmptyLight", &PlayerHudPanel::HealthEmptyLight);
    f("RedCard", &PlayerHudPanel::RedCard)("BlueCard", &PlayerHudPanel::BlueCard)("YellowCard", &PlayerHudPanel::YellowCard);
    f("Health", &PlayerHudPanel::Health)("Armor", &PlayerHudPanel::Armor)("Ammo", &PlayerHudPanel::Ammo);
    f("Monsters", &PlayerHudPanel::Monsters)("Secrets", &PlayerHudPanel::Secrets);
    f("FJoyMove", &PlayerHudPanel::FJoyMove)("FJoyRotate", &PlayerHudPanel::FJoyRotate);
    f("oldColor", &PlayerHudPanel::oldColor)("dissapearSpeed", &PlayerHudPanel::dissapearSpeed);
    f("DamageColor", &PlayerHudPanel::DamageColor)("HealColor", &PlayerHudPanel::HealColor);
    f("FireButton", &PlayerHudPanel::FireButton)("JumpButton", &PlayerHudPanel::JumpButton);
    f("UseButton", &PlayerHudPanel::UseButton);
}

PlayerHudPanel* PlayerHudPanel::Spawned() {
    GameRoot* root = GameRoot::Instance().get();
    return root ? root->PlayerHud.Get().get() : nullptr;
}

void PlayerHudPanel::OnDisable() {
    if (FJoyMove) FJoyMove->ResetInput();
    if (FJoyRotate) FJoyRotate->ResetInput();
}

void PlayerHudPanel::Flash(const engine::Ref<engine::Text>& label, engine::Tween& tween, engine::Color color) {
    tween.Kill();
    label->SetColor(color);
    engine::Text* text = label.get();
    tween = engine::Tweens::ColorTo(
        label, [text] { return text->color(); }, [text](engine::Color c) { text->SetColor(c); }, oldColor,
        dissapearSpeed);
}

void PlayerHudPanel::Rest(const engine::Ref<engine::Text>& label) { label->SetColor(oldColor); }
