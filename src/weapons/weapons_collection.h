#pragma once
// The six player weapons. Each drives its model under the player's camera
// ("Main Camera/Weapons/_Pistol" and so on, with its "MuzzleFlash" and, for
// the projectile weapons, its "SpawnPoint"): it rises into view when drawn,
// vanishes when put away, and fires its own way.

#include "platform/math/vec.h"
#include "weapons/weapon.h"

#include <string>

namespace WeaponsCollection {

// What tells one weapon of the roster from another.
struct WeaponSpec {
    int number;
    const char* name;
    Weapon::ShootType type;
    int damage;
    float recoilDuration;
    engine::Vec3 backRecoil;
    engine::Vec3 rotRecoil;
    const char* modelPath;   // under the player's body
    const char* projectile;  // template path, or empty
    const char* impact;      // template path, or empty
    const char* shotSound;
};

// The part the six share: the model found under the body, the draw and put-away animations, the shot sound.
class RosterWeapon : public Weapon {
public:
    void OnEnterShow(engine::Action onComplete) override;
    void OnIdle(engine::Action onComplete) override;
    void OnExit(engine::Action onComplete) override;

protected:
    RosterWeapon(Weapons::WeaponManager& manager, const WeaponSpec& spec);
    // At the player's body, as every weapon sound plays.
    void PlayShotSound() const;

    std::string shotSound;
};

class Pistol final : public RosterWeapon {
public:
    explicit Pistol(Weapons::WeaponManager& manager);
    void Shoot() override;
};

// Six pellets a round, each through a point scattered around the screen centre.
class Shotgun final : public RosterWeapon {
public:
    explicit Shotgun(Weapons::WeaponManager& manager);
    void Shoot() override;

    static constexpr int kPellets = 6;
    static constexpr int kPelletDamage = 5;
    float startRandom = 0.485f;
    float endRandom = 0.515f;
};

class Machinegun final : public RosterWeapon {
public:
    explicit Machinegun(Weapons::WeaponManager& manager);
    void Shoot() override;
};

class Riffle final : public RosterWeapon {
public:
    explicit Riffle(Weapons::WeaponManager& manager);
    void Shoot() override;
};

// Fires plasma bolts (MoveBullet) carrying its damage.
class Plasmagun final : public RosterWeapon {
public:
    explicit Plasmagun(Weapons::WeaponManager& manager);
    void Shoot() override;
};

// The teleport gun: its projectile carries the player to where it was aimed.
class Poltergun final : public RosterWeapon {
public:
    explicit Poltergun(Weapons::WeaponManager& manager);
    void Shoot() override;
};

}  // namespace WeaponsCollection
