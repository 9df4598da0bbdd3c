#pragma once
// The player's HUD layer: references to every HUD element, which the player,
// the movement controller and the weapons write and poll directly; the
// colour flash of the counters, the weapon strip with its timed hide, the
// control-setup wizard (place the buttons, then the stick and look areas)
// and the binding of the HUD's click buttons. Shown by the player while it
// is in control.
//
// The buttons that act above the HUD (menu, weapons, cheats) go through
// HudLink; the frame-rate buttons and the frame counter through GameRoot.

#include "core/game_root.h"
#include "hud/drag_joystick.h"
#include "hud/long_press_button.h"
#include "hud/touch_pad.h"
#include "hud/ui_position_element.h"
#include "platform/controls/drag_pad.h"
#include "platform/controls/floating_joystick.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <array>
#include <vector>

class PlayerHudPanel : public engine::Component {
public:
    // What the weapon strip shows: the weapons owned, numbered 1 to 6, and the current one's number.
    struct WeaponStrip {
        std::array<bool, 6> owned{};
        int current = 0;
    };
    static constexpr float kStripShownSeconds = 1;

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
    engine::Ref<DragJoystick> DJoy;
    engine::Ref<TouchPad> TouchPd;
    engine::Ref<engine::FloatingJoystick> FJoyMove;  // x strafes, y walks forward
    engine::Ref<engine::DragPad> FJoyRotate;         // this frame's drag in pixels
    engine::Color oldColor = engine::Color::White();
    float dissapearSpeed = 0.6f;
    engine::Color DamageColor{1, 0, 0, 1};
    engine::Color HealColor{0, 1, 0, 1};
    engine::Tween healthTween;
    engine::Tween armorTween;
    engine::Tween ammoTween;
    engine::Ref<engine::Button> MenuButton;
    engine::Ref<engine::Button> PrewWeaponButton;
    engine::Ref<engine::Button> NextWeaponButton;
    engine::Ref<LongPressButton> FireButton;
    engine::Ref<LongPressButton> JumpButton;
    engine::Ref<LongPressButton> UseButton;
    engine::Ref<engine::GameObject> BlockPanel1;  // the editor's backdrop, dimming the view while the wizard runs
    engine::Ref<engine::GameObject> BlockPanel2;
    engine::Ref<engine::GameObject> SetupPanel;   // the editor's own controls (opacity, size, cheats), with the wizard
    engine::Ref<engine::Button> ControlSetupButton;
    engine::Ref<engine::Text> ControlSetupText;  // the wizard button's label: what the next click does
    std::vector<engine::Ref<UiPositionElement>> FirstStepButtons;
    std::vector<engine::Ref<UiPositionElement>> SecondStepButtons;
    int ControllStep = 0;  // 0 off, 1 placing the buttons, 2 placing the stick and look areas
    engine::Ref<engine::GameObject> PositionJoystick;
    engine::Ref<engine::GameObject> RotationJoystick;
    engine::Ref<engine::Slider> OpacitySlider;  // the editor's: the touch controls' opacity and size
    engine::Ref<engine::Slider> SizeSlider;
    engine::Ref<engine::CanvasGroup> TouchControls;  // carries their opacity
    engine::Ref<engine::Button> ArsenalCheatButton;
    engine::Ref<engine::Button> GodCheatButton;
    engine::Ref<engine::Button> LevelCheatButton;
    engine::Ref<engine::Button> FpsCheatButton;
    engine::Ref<engine::GameObject> WeaponChanger;
    engine::Ref<engine::CanvasGroup> WeaponChangerAnim;  // the strip's show and hide fade
    engine::Ref<engine::GameObject> Pistol_WeaponChanger;
    engine::Ref<engine::GameObject> Shotgun_WeaponChanger;
    engine::Ref<engine::GameObject> Machinegun_WeaponChanger;
    engine::Ref<engine::GameObject> Rifle_WeaponChanger;
    engine::Ref<engine::GameObject> Plasmagun_WeaponChanger;
    engine::Ref<engine::GameObject> Telegun_WeaponChanger;
    engine::Color Selected_WeaponChanger = engine::Color::White();
    engine::Color Unselected_WeaponChanger{1, 1, 1, 0.35f};
    engine::Ref<engine::Button> Fps60;
    engine::Ref<engine::Button> Fps30;
    engine::Ref<engine::Text> FpsCounter;  // shown while the game root's ShowFps is set

    void HealthDamage();
    void HealthHeal() { Flash(Health, healthTween, HealColor); }
    void ArmorDamage();
    void ArmorHeal() { Flash(Armor, armorTween, HealColor); }
    void AmmoDamage() { Flash(Ammo, ammoTween, DamageColor); }
    void AmmoHeal() { Flash(Ammo, ammoTween, HealColor); }
    // Back to the resting colour at once; a running flash goes on regardless.
    void SetOldColorHealth() { Rest(Health); }
    void SetOldColorArmor() { Rest(Armor); }
    void SetOldColorAmmo() { Rest(Ammo); }

    // Shows the strip for a second: a change within it restarts the second.
    void ShowWeaponChanger(const WeaponStrip& strip);
    void RefreshCheatButtons();
    // The wizard's click: off → buttons → stick and look areas → off.
    void AdvanceControlSetup();
    void ControllStep1();
    void ControllStep2();
    void ControllStep3();

    static void Reflect(engine::Fields<PlayerHudPanel>& f);

    // The game root's HUD once it has been shown; null before (HUD updates wait for it).
    static PlayerHudPanel* Spawned();

protected:
    void OnEnable() override;
    void Update() override;
    // Hiding the HUD never leaves the player walking or turning.
    void OnDisable() override;

private:
    engine::Routine HideWeaponChanger();
    void FadeWeaponChanger(float alpha, float seconds);
    void Flash(const engine::Ref<engine::Text>& label, engine::Tween& tween, engine::Color color);
    void Rest(const engine::Ref<engine::Text>& label);
    void ShowControlSetupLabel();
    void ShowStyleOnSliders();
    void UpdateFpsCounter();

    engine::Ref<GameRoot> root_;  // the frame counter's switch; absent in a HUD of its own
    engine::Tween weaponChangerTween_;
    float fpsSmoothed_ = 0;
};
