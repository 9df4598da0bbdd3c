/*
 * Owns the six weapons, decides when they fire or change, and swings their shared root object
 * while the player walks. WeaponsInit has to run first, with a current player present, because the
 * frame step and the sway do nothing until isInit is set. DoUpdate then refits the weapon to the
 * screen, works out whether the player is on the ground, starts or ends the sway, reads the weapon
 * keys and lastly pulls the trigger. A weapon change is a chain of completion callbacks, during
 * which isAnim holds back shots and further changes.
 */
#include "weapons/weapon_manager.h"

#include "core/current_player.h"
#include "core/di.h"
#include "hud/desktop_controls.h"
#include "hud/player_hud_panel.h"
#include "platform/log/log.h"
#include "platform/physics/character_controller.h"
#include "platform/render/screen.h"
#include "presentation/audio_manager.h"
#include "weapons/player_link.h"
#include "weapons/view_model_fit.h"

#include <algorithm>
#include <string>

using engine::Tweens::LocalMove;

namespace Weapons {

namespace {

constexpr float kSoundLifeTime = 2;
constexpr int kLowAmmo = 5;

engine::GameObject* FindUnderBody(const char* path) {
    engine::Transform* body = PlayerBody();
    engine::Transform* t = body ? body->Find(path) : nullptr;
    if (!t) engine::log::Error("[WEAPONS] > the player's body has no '{}'", path);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

WeaponManager::WeaponManager() { DI::Add(this); }

WeaponManager::~WeaponManager() {
    // The completion callbacks of the sway legs capture this manager, so they are killed before it
    // goes; one firing later would call into a destroyed object.
    KillSwayTweens();
    backToRootPoint.Kill();
    Destroy();
}

void WeaponManager::Destroy() { DI::Remove(this); }

void WeaponManager::WeaponsInit(int selectedWeapon) {
    // Without a player no weapon is made and isInit stays false, so DoUpdate keeps returning at
    // once.
    if (!CurrentPlayer::Get()) return;
    Pistol = std::make_unique<WeaponsCollection::Pistol>(*this);
    Shotgun = std::make_unique<WeaponsCollection::Shotgun>(*this);
    Machinegun = std::make_unique<WeaponsCollection::Machinegun>(*this);
    Riffle = std::make_unique<WeaponsCollection::Riffle>(*this);
    Plasmagun = std::make_unique<WeaponsCollection::Plasmagun>(*this);
    Poltergun = std::make_unique<WeaponsCollection::Poltergun>(*this);
    // The order matters: ShowWeaponStrip copies `have` by index from this list, and StepOwned
    // walks it for next and previous. The pointers are borrowed from the unique_ptr members.
    allWeapons = {Pistol.get(), Shotgun.get(), Machinegun.get(), Riffle.get(), Plasmagun.get(), Poltergun.get()};
    SetCurrentWeapon(WeaponByNumber(selectedWeapon));

    rootWeaponObject = FindUnderBody("Main Camera/Weapons");
    pointOneObject = FindUnderBody("Main Camera/Sway1");
    pointTwoObject = FindUnderBody("Main Camera/Sway2");
    if (rootWeaponObject) rootPoint = rootWeaponObject->transform().localPosition();
    if (pointOneObject) pointOne = pointOneObject->transform().localPosition();
    if (pointTwoObject) pointTwo = pointTwoObject->transform().localPosition();
    // Kept apart from rootPoint, pointOne and pointTwo because FitToScreen overwrites those. Each
    // fit starts again from these values, so repeated changes of screen shape don't add up.
    authored_ = {rootPoint, pointOne, pointTwo,
                 rootWeaponObject ? rootWeaponObject->transform().localScale() : engine::Vec3{1, 1, 1}};
    // No real screen has an aspect of 0, so the FitToScreen call below can't take its early return
    // for an unchanged shape.
    fittedAspect_ = 0;
    FitToScreen();
    isInit = true;
}

void WeaponManager::FitToScreen() {
    if (engine::Screen::height() <= 0) return;
    const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // An exact comparison is enough, since the same width and height give the same float: 1920 by
    // 1080 is about 1.78 every time.
    if (aspect == fittedAspect_) return;
    fittedAspect_ = aspect;
    rootPoint = ViewModelFit::Place(authored_.root, aspect);
    pointOne = ViewModelFit::Place(authored_.one, aspect);
    pointTwo = ViewModelFit::Place(authored_.two, aspect);
    // The bob reads its markers as it goes, so they move with the fit.
    if (pointOneObject) pointOneObject->transform().SetLocalPosition(pointOne);
    if (pointTwoObject) pointTwoObject->transform().SetLocalPosition(pointTwo);
    if (!rootWeaponObject) return;
    engine::Transform& weapon = rootWeaponObject->transform();
    weapon.SetLocalScale(authored_.scale * ViewModelFit::Size(aspect));
    // A resting weapon goes straight to its new place, and a return still running is killed
    // because it heads for the old rootPoint. During the sway the position is left alone: the next
    // leg reads the moved marker when it starts.
    if (sway == SwayType::Disable) {
        backToRootPoint.Kill();
        weapon.SetLocalPosition(rootPoint);
    }
}

// Matches on WeaponNumber, not on the place in the list. Before WeaponsInit the list is empty and
// Pistol is null, so the result is null, which SetCurrentWeapon ignores.
Weapon* WeaponManager::WeaponByNumber(int number) const {
    for (Weapon* w : allWeapons) {
        if (w->WeaponNumber == number) return w;
    }
    return Pistol.get();
}

void WeaponManager::SetCurrentWeapon(Weapon* value) {
    if (!value) return;
    // The first draw has nothing to put away, so the weapon becomes current at once and isAnim
    // stays false: the trigger already works while the model is rising.
    if (!_currentWeapon) {
        _currentWeapon = value;
        CheckEmptyAmmo();
        value->OnEnterShow([this, value] {
            value->OnIdle(nullptr);
            ShowWeaponStrip();
        });
        return;
    }
    // A change during recoil is refused because KillTweens below would leave the model stopped
    // partway through its kick.
    if (value == _currentWeapon || isAnim || _currentWeapon->isShooting) return;
    // Cleared only in the innermost callback below. An OnExit, OnEnterShow or OnIdle that fails to
    // call its onComplete would leave it set, blocking both shots and changes.
    isAnim = true;
    _currentWeapon->KillTweens();
    HideAllWeapons();
    // The old weapon stays current until the new one is up, so shots and
    // switches wait for the change.
    _currentWeapon->OnExit([this, value] {
        value->OnEnterShow([this, value] {
            value->OnIdle([this, value] {
                // Has to come before UpdateAmmo and ShowWeaponStrip, which both read
                // _currentWeapon.
                _currentWeapon = value;
                UpdateAmmo();
                isAnim = false;
                ShowWeaponStrip();
            });
        });
    });
}

void WeaponManager::ShowWeaponStrip() {
    PlayerHudPanel* hud = PlayerHudPanel::Spawned();
    if (!hud || !_currentWeapon) return;
    PlayerHudPanel::WeaponStrip strip;
    for (std::size_t i = 0; i < allWeapons.size() && i < strip.owned.size(); ++i) strip.owned[i] = allWeapons[i]->have;
    strip.current = _currentWeapon->WeaponNumber;
    hud->ShowWeaponChanger(strip);
}

void WeaponManager::UpdateAmmo() {
    CheckEmptyAmmo();
    PlayerHudPanel* hud = PlayerHudPanel::Spawned();
    if (hud && hud->Ammo && _currentWeapon) hud->Ammo->SetText(std::to_string(_currentWeapon->currentAmmo));
}

void WeaponManager::CheckEmptyAmmo() {
    PlayerHudPanel* hud = PlayerHudPanel::Spawned();
    if (!hud || !hud->AmmoEmptyLight || !_currentWeapon) return;
    // Lit at 5 rounds or fewer, dark from 6 up.
    hud->AmmoEmptyLight->SetActive(_currentWeapon->currentAmmo <= kLowAmmo && !_currentWeapon->CantShowEmptyBullets);
}

void WeaponManager::NextWeaponActivate() { StepOwned(+1); }

void WeaponManager::PrevWeaponActivate() { StepOwned(-1); }

void WeaponManager::StepOwned(int direction) {
    if (!isInit) return;
    std::vector<Weapon*> owned;
    std::copy_if(allWeapons.begin(), allWeapons.end(), std::back_inserter(owned), [](Weapon* w) { return w->have; });
    auto at = std::find(owned.begin(), owned.end(), _currentWeapon);
    // Nothing to step from: either no weapon is current yet or the current one isn't owned.
    if (at == owned.end()) return;
    const int count = static_cast<int>(owned.size());
    const int index = static_cast<int>(at - owned.begin());
    // Adding count keeps the left side of % from going negative. With 3 owned, stepping back from
    // index 0 gives (0 - 1 + 3) % 3 = 2, the last one.
    Weapon* chosen = owned[static_cast<size_t>((index + direction + count) % count)];
    if (count > 1) PlaySound("WeaponSwitch");
    SetCurrentWeapon(chosen);
}

void WeaponManager::HideAllWeapons() {
    for (Weapon* w : allWeapons) {
        if (w->assignedModel) w->assignedModel->SetActive(false);
    }
}

// --- sway --------------------------------------------------------------------

void WeaponManager::KillSwayTweens() {
    pointOneTween.Kill();
    pointTwoTween.Kill();
}

void WeaponManager::MoveToPointOne() {
    if (!isInit || !rootWeaponObject || !pointOneObject) return;
    KillSwayTweens();
    // The first leg starts from the root, not from the far marker, so it gets half the time: 0.15
    // s with swayDuration at 0.3, then 0.3 s for each later leg.
    const float duration = _firstSway ? swayDuration * 0.5f : swayDuration;
    _firstSway = false;
    pointOneTween = LocalMove(rootWeaponObject->transform(), pointOneObject->transform().localPosition(), duration);
    // The two legs start each other on completion, so the bob runs without help from DoUpdate
    // until KillSwayTweens breaks the loop.
    pointOneTween.OnComplete([this] { MoveToPointTwo(); });
}

void WeaponManager::MoveToPointTwo() {
    if (!isInit || !rootWeaponObject || !pointTwoObject) return;
    KillSwayTweens();
    pointTwoTween = LocalMove(rootWeaponObject->transform(), pointTwoObject->transform().localPosition(), swayDuration);
    pointTwoTween.OnComplete([this] { MoveToPointOne(); });
}

void WeaponManager::MoveToRootPoint() {
    // UpdateSway calls this on every frame without walking; the Proceed check lets only the first
    // call through, so the return isn't restarted each time.
    if (!isInit || sway != SwayType::Proceed || !rootWeaponObject) return;
    _firstSway = true;
    KillSwayTweens();
    backToRootPoint = LocalMove(rootWeaponObject->transform(), rootPoint, swayDuration * 0.5f);
    sway = SwayType::Disable;
}

// Freezes the weapon where it is. `sway` keeps its value, so after a bob UpdateSway starts no new
// one until MoveToRootPoint has set Disable.
void WeaponManager::StopSway() { KillSwayTweens(); }

void WeaponManager::StopSwayByEscape() { MoveToRootPoint(); }

// --- the frame ---------------------------------------------------------------

void WeaponManager::DoUpdate() {
    if (!isInit || !_currentWeapon) return;
    FitToScreen();
    CurrentPlayer* player = CurrentPlayer::Get();
    if (!player || !player->Enable() || !player->playerPrefab) return;
    // The body's capsule, which the movement controller moves.
    const auto* capsule = player->playerPrefab->GetComponent<engine::CharacterController>();
    if (!capsule) return;
    const PlayerHudPanel* hud = PlayerHudPanel::Spawned();
    // The order counts: UpdateSway reads the isGrounded set here, and a key that starts a change
    // sets isAnim before PullTrigger looks at it.
    UpdateGroundState(engine::Time::deltaTime(), hud, capsule->isGrounded());
    UpdateSway(hud);
    ReadWeaponKeys();
    PullTrigger(hud);
}

void WeaponManager::UpdateGroundState(float dt, const PlayerHudPanel* hud, bool grounded) {
    // Landing counts a frame late; leaving the ground only after about 0.3 s
    // in the air, so small drops keep the sway going.
    if (grounded) {
        // At 60 frames a second 1000 * dt is about 16.7, while the counter stops growing just past
        // 3. One grounded frame therefore takes it below zero, and the next sets isGrounded.
        if (waitForSway >= 0) waitForSway -= 1000 * dt;
        else isGrounded = true;
    } else {
        if (waitForSway < 3) waitForSway += 10 * dt;
        else isGrounded = false;
    }
    const bool jumped = (hud && hud->JumpButton && hud->JumpButton->isDown) || DesktopControls::JumpDown();
    // Checked after the branches above so that it overrides them: a jump ends the sway in this
    // very frame, without waiting for the airtime to build up.
    if (jumped) {
        waitForSway = -0.1f;
        isGrounded = false;
    }
}

void WeaponManager::UpdateSway(const PlayerHudPanel* hud) {
    // Walking by the HUD's stick, the keys or the controller sways the weapon alike.
    const bool walking = (hud && hud->FJoyMove && (hud->FJoyMove->Horizontal() != 0 || hud->FJoyMove->Vertical() != 0)) ||
                         DesktopControls::Walking();
    if (!walking || _currentWeapon->isShooting || !isGrounded) {
        MoveToRootPoint();
    } else if (sway == SwayType::Disable) {
        // The return and the bob move the same transform, so the return must stop before the first
        // leg starts.
        backToRootPoint.Kill();
        MoveToPointOne();
        sway = SwayType::Proceed;
    }
}

void WeaponManager::ReadWeaponKeys() {
    const std::pair<const ::Key*, Weapon*> picks[] = {
        {&keys_.Pistol, Pistol.get()},       {&keys_.Shotgun, Shotgun.get()},     {&keys_.Machinegun, Machinegun.get()},
        {&keys_.Rifle, Riffle.get()},        {&keys_.Plasmagun, Plasmagun.get()}, {&keys_.Telegun, Poltergun.get()},
    };
    const auto owned = std::count_if(allWeapons.begin(), allWeapons.end(), [](Weapon* w) { return w->have; });
    for (const auto& [key, weapon] : picks) {
        if (!key->GetButtonDown() || !weapon->have) continue;
        // The pistol key stays silent when only one weapon is owned, as there is nothing to switch
        // from.
        if (weapon != Pistol.get() || owned > 1) PlaySound("WeaponSwitch");
        SetCurrentWeapon(weapon);
    }
    if (keys_.PreviousWeapon.GetButtonDown()) PrevWeaponActivate();
    if (keys_.NextWeapon.GetButtonDown()) NextWeaponActivate();
}

void WeaponManager::PullTrigger(const PlayerHudPanel* hud) {
    const bool held = AutoAim || (hud && hud->FireButton && hud->FireButton->isPressed) || keys_.Fire.GetButton();
    if (!held) {
        // Letting go re-arms the empty click. While the trigger stays held, the flag limits it to
        // one click instead of one per frame.
        noAmmo = false;
        return;
    }
    if (_currentWeapon->currentAmmo <= 0) {
        if (!noAmmo) PlaySound("EmptyWeapon");
        noAmmo = true;
        return;
    }
    // Holding the trigger asks again each frame; isShooting is what spaces the shots.
    if (!isAnim && !_currentWeapon->isShooting) _currentWeapon->Shoot();
}

void WeaponManager::PlaySound(const char* name) const {
    engine::Transform* body = PlayerBody();
    AudioManager::Instance()->PlaySound(name, body ? body->position() : engine::Vec3{}, kSoundLifeTime, false);
}

}  // namespace Weapons
