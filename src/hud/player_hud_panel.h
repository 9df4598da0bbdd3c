#pragma once
// The player's HUD layer: references to every HUD element, which the player,
// the movement controller and the weapons write and poll directly, and the
// colour flash of the counters. Shown by the player while it is in control.

#include "hud/long_press_button.h"
#include "platform/controls/drag_pad.h"
#include "platform/controls/floating_joystick.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

class PlayerHudPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> AmmoEmptyLight;
    engine::Ref<engine::GameObject> HealthEmptyLight;
    engine::Ref<engine::GameObject> RedCard;
    engine::Ref<engine::GameObject> BlueCard;
    engine::Ref<engine::GameObject> YellowCard;
    engine::Ref<engine::Text> Health;
    engine::Ref<engine::Text> Armor;
    engine::Ref<engine::Text> Ammo;
    engine::Ref<engine::Text> Monsters;
    engine::Ref<engine::Text> Secrets;
    engine::Ref<engine::FloatingJoystick> FJoyMove;  // x strafes, y walks forward
    engine::Ref<engine::DragPad> FJoyRotate;         // this frame's drag in pixels
    engine::Color oldColor = engine::Color::White();
    float dissapearSpeed = 0.6f;
    engine::Color DamageColor{1, 0, 0, 1};
    engine::Color HealColor{0, 1, 0, 1};
    engine::Tween healthTween;
    engine::Tween armorTween;
    engine::Tween ammoTween;
    engine::Ref<LongPressButton> FireButton;
    engine::Ref<LongPressButton> JumpButton;
    engine::Ref<LongPressButton> UseButton;

    void HealthDamage() { Flash(Health, healthTween, DamageColor); }
    void HealthHeal() { Flash(Health, healthTween, HealColor); }
    void ArmorDamage() { Flash(Armor, armorTween, DamageColor); }
    void ArmorHeal() { Flash(Armor, armorTween, HealColor); }
    void AmmoDamage() { Flash(Ammo, ammoTween, DamageColor); }
    void AmmoHeal() { Flash(Ammo, ammoTween, HealColor); }
    // Back to the resting colour at once; a running flash goes on regardless.
    void SetOldColorHealth() { Rest(Health); }
    void SetOldColorArmor() { Rest(Armor); }
    void SetOldColorAmmo() { Rest(Ammo); }

    static void Reflect(engine::Fields<PlayerHudPanel>& f);

    // The game root's HUD once it has been shown; null before (HUD updates wait for it).
    static PlayerHudPanel* Spawned();

protected:
    // Hiding the HUD never leaves the player walking or turning.
    void OnDisable() override;

private:
    void Flash(const engine::Ref<engine::Text>& label, engine::Tween& tween, engine::Color color);
    void Rest(const engine::Ref<engine::Text>& label);
};
