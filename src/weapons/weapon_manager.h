#pragma once
// The player's weapon inventory and trigger. The player makes it with the
// body and the game root ticks it: it sways the weapon while the player
// walks, takes the weapon keys, fires the current weapon while the trigger
// is held (or while auto-fire sees an enemy), keeps the HUD's ammunition
// counter and low-ammunition light, and lowers one weapon and raises the
// next when the weapon changes. Switching is refused, not queued, while a
// change runs or the weapon recoils.

#include "hud/key.h"
#include "platform/math/vec.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "weapons/weapons_collection.h"

#include <memory>
#include <string>
#include <vector>

class PlayerHudPanel;

namespace Weapons {

class WeaponManager {
public:
    enum class SwayType { Disable = 0, ToPointOne = 1, ToPointTwo = 2, Proceed = 3 };

    // Registers itself in the service registry.
    WeaponManager();
    ~WeaponManager();
    WeaponManager(const WeaponManager&) = delete;
    WeaponManager& operator=(const WeaponManager&) = delete;

    bool isInit = false;
    bool isAnim = false;  // a weapon change runs
    std::vector<Weapon*> allWeapons;  // pistol, shotgun, machine gun, rifle, plasma gun, teleport gun
    std::unique_ptr<WeaponsCollection::Pistol> Pistol;
    std::unique_ptr<WeaponsCollection::Shotgun> Shotgun;
    std::unique_ptr<WeaponsCollection::Machinegun> Machinegun;
    std::unique_ptr<WeaponsCollection::Riffle> Riffle;
    std::unique_ptr<WeaponsCollection::Plasmagun> Plasmagun;
    std::unique_ptr<WeaponsCollection::Poltergun> Poltergun;
    std::string rootPointPath, pointOnePath, pointTwoPath;  // not used
    engine::Ref<engine::GameObject> rootWeaponObject, pointOneObject, pointTwoObject;
    engine::Vec3 rootPoint, pointOne, pointTwo;
    engine::Tween pointOneTween, pointTwoTween, backToRootPoint;
    float swayDuration = 0.3f;  // one leg of the bob
    SwayType sway = SwayType::Disable;
    bool _firstSway = true;
    bool AutoAim = false;  // auto-fire: an enemy is under the crosshair
    float waitForSway = 0;  // airtime before the sway counts the player as airborne
    bool isGrounded = false;
    bool noAmmo = false;  // the empty click has sounded for this trigger hold

    // Makes the six weapons and draws the one numbered `selectedWeapon` (the pistol for any other number).
    void WeaponsInit(int selectedWeapon);

    Weapon* currentWeapon() const { return _currentWeapon; }
    // The first selection draws at once; later ones lower the weapon in hand
    // and raise the new one, which becomes current once it is up.
    void SetCurrentWeapon(Weapon* value);
    // The weapon numbered 1 to 6, or the pistol for any other number.
    Weapon* WeaponByNumber(int number) const;

    // After every change of ammunition: the HUD's counter and light.
    void UpdateAmmo();
    void CheckEmptyAmmo();
    // Over the owned weapons, wrapping round.
    void NextWeaponActivate();
    void PrevWeaponActivate();
    void HideAllWeapons();

    void MoveToPointOne();
    void MoveToPointTwo();
    void MoveToRootPoint();
    void StopSway();
    void StopSwayByEscape();

    // The frame's step, driven by the game root.
    void DoUpdate();
    // Leaves the service registry.
    void Destroy();

private:
    void StepOwned(int direction);
    void UpdateGroundState(float dt, const PlayerHudPanel* hud, bool grounded);
    void UpdateSway(const PlayerHudPanel* hud);
    void ReadWeaponKeys();
    // The HUD's strip of owned weapons, the current one marked.
    void ShowWeaponStrip();
    void PullTrigger(const PlayerHudPanel* hud);
    void PlaySound(const char* name) const;
    void KillSwayTweens();
    // Places the weapon and its bob for the screen's shape (view_model_fit.h)
    // when the shape changed since the last time.
    void FitToScreen();

    Weapon* _currentWeapon = nullptr;

    // The weapon's place, scale and bob as the body gives them, and the
    // screen shape they were last fitted to.
    struct Placement {
        engine::Vec3 root, one, two, scale{1, 1, 1};
    } authored_;
    float fittedAspect_ = 0;

    // The keyboard's weapon keys; the key mapper will hand out these records when it lands.
    struct Keys {
        ::Key Pistol{"pistol"}, Shotgun{"shotgun"}, Machinegun{"machinegun"}, Rifle{"rifle"};
        ::Key Plasmagun{"plasmagun"}, Telegun{"telegun"};
        ::Key PreviousWeapon{"previousWeapon"}, NextWeapon{"nextWeapon"}, Fire{"fire"};
    } keys_;
};

}  // namespace Weapons
