/*
 * Drives the player's HUD: counter flashes, the weapon strip, the click buttons and the wizard
 * that places the touch controls. OnEnable finds the game root, hides the strip and binds the
 * buttons; Update then applies the opacity and the frame counter. Flashes and fades are tweens
 * kept in members, so that a new one can stop the one before it. The wizard's state is
 * ControllStep, which goes together with the stopped clock: both ways out, the last click and
 * OnDisable, restore the time scale and run ControllStep3.
 */
#include "hud/player_hud_panel.h"

#include "core/game_root.h"
#include "hud/hud_link.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

#include <algorithm>

#include <cmath>
#include <fmt/format.h>

using engine::Ref;

namespace {

// A short shake where the controller can: damage is felt as well as seen.
constexpr float kDamageRumble = 0.6f, kDamageRumbleSeconds = 0.2f;
constexpr float kStripFadeIn = 0.12f, kStripFadeOut = 0.3f;

// This overload switches the object itself; the template below takes a component and switches the
// object it sits on. Both skip an empty reference.
void SetActive(const Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

template <class Component>
void SetActive(const Ref<Component>& c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

// This calls the element's own SetActive, which the wizard uses for editing, while ShowObjects
// below shows or hides the whole game object. ControllStep2 needs both: it ends the editing of the
// first group and then hides it.
void EditMode(const std::vector<Ref<UiPositionElement>>& elements, bool on) {
    for (const auto& e : elements) {
        if (e) e->SetActive(on);
    }
}

void ShowObjects(const std::vector<Ref<UiPositionElement>>& elements, bool on) {
    for (const auto& e : elements) SetActive(e, on);
}

}  // namespace

void PlayerHudPanel::Reflect(engine::Fields<PlayerHudPanel>& f) {
    using P = PlayerHudPanel;
    // The string is the name each field is bound under, odd spellings included, so renaming a
    // member and renaming its string are separate changes. Run-time state such as the tweens and
    // ControllStep is not bound.
    f("AmmoEmptyLight", &P::AmmoEmptyLight)("HealthEmptyLight", &P::HealthEmptyLight);
    f("RedCard", &P::RedCard)("BlueCard", &P::BlueCard)("YellowCard", &P::YellowCard);
    f("Health", &P::Health)("Armor", &P::Armor)("Ammo", &P::Ammo)("Monsters", &P::Monsters)("Secrets", &P::Secrets);
    f("DJoy", &P::DJoy)("TouchPd", &P::TouchPd)("FJoyMove", &P::FJoyMove)("FJoyRotate", &P::FJoyRotate);
    f("oldColor", &P::oldColor)("dissapearSpeed", &P::dissapearSpeed);
    f("DamageColor", &P::DamageColor)("HealColor", &P::HealColor);
    f("MenuButton", &P::MenuButton)("PrewWeaponButton", &P::PrewWeaponButton)("NextWeaponButton", &P::NextWeaponButton);
    f("FireButton", &P::FireButton)("JumpButton", &P::JumpButton)("UseButton", &P::UseButton);
    f("BlockPanel1", &P::BlockPanel1)("BlockPanel2", &P::BlockPanel2)("SetupPanel", &P::SetupPanel);
    f("ControlSetupButton", &P::ControlSetupButton)("ControlSetupText", &P::ControlSetupText);
    f("FirstStepButtons", &P::FirstStepButtons)("SecondStepButtons", &P::SecondStepButtons);
    f("PositionJoystick", &P::PositionJoystick)("RotationJoystick", &P::RotationJoystick);
    f("OpacitySlider", &P::OpacitySlider)("SizeSlider", &P::SizeSlider)("TouchControls", &P::TouchControls);
    f("ArsenalCheatButton", &P::ArsenalCheatButton)("GodCheatButton", &P::GodCheatButton);
    f("LevelCheatButton", &P::LevelCheatButton)("FpsCheatButton", &P::FpsCheatButton);
    f("WeaponChanger", &P::WeaponChanger)("WeaponChangerAnim", &P::WeaponChangerAnim);
    f("Pistol_WeaponChanger", &P::Pistol_WeaponChanger)("Shotgun_WeaponChanger", &P::Shotgun_WeaponChanger);
    f("Machinegun_WeaponChanger", &P::Machinegun_WeaponChanger)("Rifle_WeaponChanger", &P::Rifle_WeaponChanger);
    f("Plasmagun_WeaponChanger", &P::Plasmagun_WeaponChanger)("Telegun_WeaponChanger", &P::Telegun_WeaponChanger);
    f("Selected_WeaponChanger", &P::Selected_WeaponChanger)("Unselected_WeaponChanger", &P::Unselected_WeaponChanger);
    f("Fps60", &P::Fps60)("Fps30", &P::Fps30)("FpsCounter", &P::FpsCounter);
}

PlayerHudPanel* PlayerHudPanel::Spawned() {
    GameRoot* root = GameRoot::Instance().get();
    // The result is null without a game root as well as without a spawned HUD, so callers have to
    // check it.
    return root ? root->PlayerHud.Get().get() : nullptr;
}

void PlayerHudPanel::OnEnable() {
    root_ = world().FindObjectOfType<GameRoot>();
    SetActive(WeaponChanger, false);
    // Binding again on each enable adds no second handler, because RefreshCheatButtons removes the
    // earlier ones first.
    RefreshCheatButtons();
    ShowControlSetupLabel();
}

void PlayerHudPanel::OnDisable() {
    if (FJoyMove) FJoyMove->ResetInput();
    if (FJoyRotate) FJoyRotate->ResetInput();
    // A HUD hidden mid-setup (the menu, death, the app leaving) keeps what
    // was placed and gives the clock back: the wizard never outlives it.
    if (ControllStep != 0) {
        engine::Time::SetTimeScale(1);
        ControllStep3();
        // The label and the setup panel are not refreshed here; the next OnEnable does that
        // through ShowControlSetupLabel.
        ControllStep = 0;
    }
}

void PlayerHudPanel::Update() {
    // Applied every frame, so a change made through the slider needs no call of its own to show.
    if (TouchControls) TouchControls->SetAlpha(UiPositionElement::Style().opacity);
    UpdateFpsCounter();
}

// --- counters ------------------------------------------------------------------

void PlayerHudPanel::HealthDamage() {
    Flash(Health, healthTween, DamageColor);
    // Only damage to health and armor rumbles; heals and ammo changes just flash.
    engine::Input::Main().RequestRumble(kDamageRumble, kDamageRumbleSeconds);
}

void PlayerHudPanel::ArmorDamage() {
    Flash(Armor, armorTween, DamageColor);
    engine::Input::Main().RequestRumble(kDamageRumble, kDamageRumbleSeconds);
}

void PlayerHudPanel::Flash(const Ref<engine::Text>& label, engine::Tween& tween, engine::Color color) {
    // Without this, two tweens would write the same label's colour at once. The new one heads for
    // oldColor and not for the colour found at the call, so a hit during a flash still ends at the
    // resting colour.
    tween.Kill();
    label->SetColor(color);
    engine::Text* text = label.get();
    tween = engine::Tweens::ColorTo(
        label, [text] { return text->color(); }, [text](engine::Color c) { text->SetColor(c); }, oldColor,
        dissapearSpeed);
}

void PlayerHudPanel::Rest(const Ref<engine::Text>& label) { label->SetColor(oldColor); }

void PlayerHudPanel::UpdateFpsCounter() {
    const bool shown = root_ && root_->ShowFps;
    if (!FpsCounter) return;
    SetActive(FpsCounter, shown);
    // Unscaled time keeps the counter measuring while the wizard has stopped the clock.
    const float dt = engine::Time::unscaledDeltaTime();
    if (!shown || dt <= 0) return;
    // The first reading is taken as it is, and later ones count for a tenth so that the number
    // doesn't jitter. With 50 FPS smoothed and a frame of 0.01 s, the result is 45 + 10 = 55. The
    // check for dt above keeps a zero out of the division.
    fpsSmoothed_ = fpsSmoothed_ <= 0 ? 1 / dt : fpsSmoothed_ * 0.9f + 0.1f / dt;
    FpsCounter->SetText(fmt::format("{:.0f} FPS", fpsSmoothed_));
}

// --- the weapon strip --------------------------------------------------------------

void PlayerHudPanel::ShowWeaponChanger(const WeaponStrip& strip) {
    // A weapon that lands behind a loading screen shows nothing: the HUD starts without the strip.
    if (!isActiveAndEnabled()) return;
    SetActive(WeaponChanger, true);
    // Stops the hide still waiting from an earlier change, which would otherwise fade the strip
    // out too early. It stops all of this panel's routines, so another one added to the class
    // would be cut off here too.
    StopAllRoutines();
    FadeWeaponChanger(1, kStripFadeIn);
    StartRoutine(HideWeaponChanger());
    const Ref<engine::GameObject>* icons[] = {&Pistol_WeaponChanger,    &Shotgun_WeaponChanger, &Machinegun_WeaponChanger,
                                              &Rifle_WeaponChanger,     &Plasmagun_WeaponChanger, &Telegun_WeaponChanger};
    // Numbers start at 1 but both arrays at 0: number 4 uses icons[3] and owned[3], the rifle.
    // With current at its default of 0 no icon gets the selected colour.
    for (int number = 1; number <= 6; ++number) {
        const Ref<engine::GameObject>& icon = *icons[number - 1];
        if (!icon) continue;
        icon->SetActive(strip.owned[static_cast<std::size_t>(number - 1)]);
        // A hidden icon is tinted too, so it shows right when it is next owned.
        if (auto* image = icon->GetComponent<engine::Image>()) {
            image->SetColor(number == strip.current ? Selected_WeaponChanger : Unselected_WeaponChanger);
        }
    }
}

engine::Routine PlayerHudPanel::HideWeaponChanger() {
    co_await engine::WaitForSeconds(kStripShownSeconds);
    // The strip stays active; the fade makes it invisible.
    FadeWeaponChanger(0, kStripFadeOut);
}

void PlayerHudPanel::FadeWeaponChanger(float alpha, float seconds) {
    if (!WeaponChangerAnim) return;
    // A fade-out still running would otherwise work against the new fade-in on the same alpha.
    weaponChangerTween_.Kill();
    engine::CanvasGroup* group = WeaponChangerAnim.get();
    weaponChangerTween_ = engine::Tweens::Float(
        WeaponChangerAnim, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha, seconds);
}

// --- buttons -----------------------------------------------------------------------

void PlayerHudPanel::RefreshCheatButtons() {
    // Clearing first leaves each button with exactly one action however often this runs, but it
    // also drops handlers that others added to the button. A missing button is skipped.
    const auto bind = [this](const Ref<engine::Button>& button, engine::Action action) {
        if (!button) return;
        button->onClick.Clear();
        button->onClick.Add(this, std::move(action));
    };
    // The game root, the player and the weapons are looked up at click time.
    bind(ControlSetupButton, [this] { AdvanceControlSetup(); });
    bind(MenuButton, [] { HudLink::Get().OpenMenu(); });
    bind(PrewWeaponButton, [] { HudLink::Get().PreviousWeapon(); });
    bind(NextWeaponButton, [] { HudLink::Get().NextWeapon(); });
    bind(Fps60, [] {
        if (GameRoot* root = GameRoot::Instance().get()) root->SetLimitTo60();
    });
    bind(Fps30, [] {
        if (GameRoot* root = GameRoot::Instance().get()) root->SetLimitTo30();
    });
    bind(ArsenalCheatButton, [] { HudLink::Get().Arsenal(); });
    bind(GodCheatButton, [] { HudLink::Get().GodMode(); });
    bind(LevelCheatButton, [] { HudLink::Get().SkipLevel(true); });
    bind(FpsCheatButton, [] {
        // Flips the flag without the message CheatActions::ToggleFrameCounter shows;
        // UpdateFpsCounter reads the flag on each tick.
        if (GameRoot* root = GameRoot::Instance().get()) root->ShowFps = !root->ShowFps;
    });

    if (OpacitySlider) {
        OpacitySlider->onValueChanged.RemoveAll(this);
        OpacitySlider->onValueChanged.Add(this, [](float v) {
            // The limits are enforced here, so a slider with a wider range can't push the opacity
            // past them.
            UiPositionElement::Style().opacity =
                std::clamp(v, TouchControlsStyle::kMinOpacity, TouchControlsStyle::kMaxOpacity);
        });
    }
    if (SizeSlider) {
        SizeSlider->onValueChanged.RemoveAll(this);
        SizeSlider->onValueChanged.Add(this, [](float v) { UiPositionElement::SetControlsSize(v); });
    }
}

// --- the control-setup wizard ----------------------------------------------------------

void PlayerHudPanel::AdvanceControlSetup() {
    // ControllStep holds the step now in progress, so each case makes the change to the next one:
    // 0 to 1, 1 to 2, 2 back to 0. Another value changes nothing.
    switch (ControllStep) {
        case 0:
            // Paired with SetTimeScale(1) in case 2 and in OnDisable; a new way out of the wizard
            // has to restore the clock as well.
            engine::Time::SetTimeScale(0);
            ControllStep1();
            ControllStep = 1;
            break;
        case 1:
            ControllStep2();
            ControllStep = 2;
            break;
        case 2:
            engine::Time::SetTimeScale(1);
            ControllStep3();
            ControllStep = 0;
            break;
        default: break;
    }
    ShowControlSetupLabel();
}

// The stored layout stays until the new one replaces it at the end: a game
// killed mid-setup still has the player's controls.
void PlayerHudPanel::ControllStep1() {
    SetActive(MenuButton, false);
    SetActive(WeaponChanger, false);  // its timed hide waits on the stopped clock
    SetActive(BlockPanel1, true);
    SetActive(PositionJoystick, false);
    SetActive(RotationJoystick, false);
    EditMode(FirstStepButtons, true);
    // The sliders take the current style when the wizard opens, so they start from the values in
    // use.
    ShowStyleOnSliders();
}

void PlayerHudPanel::ControllStep2() {
    SetActive(BlockPanel1, true);
    SetActive(PositionJoystick, true);
    SetActive(RotationJoystick, true);
    // Editing of the buttons ends here but nothing is saved yet: this class calls SavePositions
    // only in ControllStep3.
    EditMode(FirstStepButtons, false);
    ShowObjects(FirstStepButtons, false);
    EditMode(SecondStepButtons, true);
}

void PlayerHudPanel::ControllStep3() {
    SetActive(BlockPanel1, false);
    // The save has to come before LoadPositions at the end, which would otherwise bring the old
    // layout back over the new one.
    UiPositionElement::SavePositions();
    EditMode(FirstStepButtons, false);
    ShowObjects(FirstStepButtons, true);
    EditMode(SecondStepButtons, false);
    SetActive(MenuButton, true);
    UiPositionElement::LoadPositions();
}

void PlayerHudPanel::ShowControlSetupLabel() {
    SetActive(SetupPanel, ControllStep == 1 || ControllStep == 2);
    if (!ControlSetupText) return;
    static constexpr const char* kLabels[] = {"EDIT", "NEXT", "DONE"};
    // The label tells what the next click does, so step 1 reads "NEXT" and step 2 "DONE". The
    // range check keeps any other step from reading outside the array.
    ControlSetupText->SetText(ControllStep >= 0 && ControllStep <= 2 ? kLabels[ControllStep] : "EDIT");
}

void PlayerHudPanel::ShowStyleOnSliders() {
    const TouchControlsStyle& style = UiPositionElement::Style();
    // Setting the values without notifying keeps the handlers bound in RefreshCheatButtons from
    // running, so showing the style doesn't also write it.
    if (OpacitySlider) OpacitySlider->SetValueWithoutNotify(style.opacity);
    if (SizeSlider) SizeSlider->SetValueWithoutNotify(style.size);
}
