#pragma once
// Every kind of pickup, each a type the level content names. A kind is one
// of a few rules with its numbers: a stat raised up to a cap while below a
// limit, a key, invulnerability, or a weapon (owned or new).

#include "world/pickup.h"

#include <climits>

// Health or armor raised by `add`, up to `cap`, while below `below`.
struct VitalRule {
    enum class Stat { Health, Armor } stat;
    int add, cap, below;
    const char* key;
};

class VitalPickup : public Pickup {
public:
    explicit VitalPickup(const VitalRule& rule) : rule_(rule) {}

protected:
    std::optional<Taken> Take(Player& player) override;

private:
    const VitalRule& rule_;
};

// One weapon's ammunition raised by `add` up to `cap`, while below it.
struct AmmoRule {
    int weapon;  // 1 pistol ... 6 poltergun
    int add, cap;
    const char* key;
};

class AmmoPickup : public Pickup {
public:
    explicit AmmoPickup(const AmmoRule& rule) : rule_(rule) {}

protected:
    std::optional<Taken> Take(Player& player) override;

private:
    const AmmoRule& rule_;
};

// A weapon: an owned one tops up its ammunition, a new one becomes owned
// and current with a larger load (never refused).
struct WeaponRule {
    int weapon;
    int ownedAdd, ownedCap;
    int newAdd, newCap;
    const char* key;
};

class WeaponPickup : public Pickup {
public:
    explicit WeaponPickup(const WeaponRule& rule) : rule_(rule) {}

protected:
    std::optional<Taken> Take(Player& player) override;

private:
    const WeaponRule& rule_;
};

namespace pickup_rules {
inline constexpr VitalRule MinHealth{VitalRule::Stat::Health, 20, 100, 100, "#20Health"};
inline constexpr VitalRule MaxHealth{VitalRule::Stat::Health, 50, 100, 100, "#100Health"};
inline constexpr VitalRule MegaHealth{VitalRule::Stat::Health, 200, 200, 200, "#200Health"};
inline constexpr VitalRule OneHealth{VitalRule::Stat::Health, 1, 200, 200, "#1Health"};
inline constexpr VitalRule MinArmor{VitalRule::Stat::Armor, 20, 100, 100, "#20Armor"};
inline constexpr VitalRule MaxArmor{VitalRule::Stat::Armor, 50, 100, 100, "#50Armor"};
// No cap: a bonus taken at 199 leaves 204.
inline constexpr VitalRule OneArmor{VitalRule::Stat::Armor, 5, INT_MAX, 200, "#5Armor"};

inline constexpr AmmoRule PistolAmmo{1, 10, 200, "#10PistolAmmo"};
inline constexpr AmmoRule ShotgunAmmo{2, 5, 200, "#5ShotgunAmmo"};
inline constexpr AmmoRule MachinegunAmmo{3, 10, 300, "#10MachinegunAmmo"};
inline constexpr AmmoRule RiffleAmmo{4, 3, 50, "#3RifleAmmo"};
inline constexpr AmmoRule PlasmaAmmo{5, 8, 100, "#8PlasmaAmmo"};

// An owned plasma gun refuses its pickup from 70 rounds, though its ammunition goes to 100.
inline constexpr WeaponRule Shotgun{2, 5, 200, 20, 200, "#Shotgun"};
inline constexpr WeaponRule Machinegun{3, 10, 300, 50, 300, "#Machinegun"};
inline constexpr WeaponRule Riffle{4, 3, 50, 15, 50, "#Rifle"};
inline constexpr WeaponRule Plasma{5, 8, 70, 30, 100, "#Plasmagun"};
}  // namespace pickup_rules

// One type per rule, so content names each kind.
template <class Base, const auto& Rule>
class PickupKind final : public Base {
public:
    PickupKind() : Base(Rule) {}
};

using MinHealth_Item = PickupKind<VitalPickup, pickup_rules::MinHealth>;
using MaxHealth_Item = PickupKind<VitalPickup, pickup_rules::MaxHealth>;
using MegaHealth_Item = PickupKind<VitalPickup, pickup_rules::MegaHealth>;
using OneHealth = PickupKind<VitalPickup, pickup_rules::OneHealth>;
using MinArmor_Item = PickupKind<VitalPickup, pickup_rules::MinArmor>;
using MaxArmor_Item = PickupKind<VitalPickup, pickup_rules::MaxArmor>;
using OneArmor = PickupKind<VitalPickup, pickup_rules::OneArmor>;
using Pistol_Ammo = PickupKind<AmmoPickup, pickup_rules::PistolAmmo>;
using Shotgun_Ammo = PickupKind<AmmoPickup, pickup_rules::ShotgunAmmo>;
using Machinegun_Ammo = PickupKind<AmmoPickup, pickup_rules::MachinegunAmmo>;
using Riffle_Ammo = PickupKind<AmmoPickup, pickup_rules::RiffleAmmo>;
using Plasma_Ammo = PickupKind<AmmoPickup, pickup_rules::PlasmaAmmo>;
using Shotgun_Item = PickupKind<WeaponPickup, pickup_rules::Shotgun>;
using Machinegun_Item = PickupKind<WeaponPickup, pickup_rules::Machinegun>;
using Riffle_Item = PickupKind<WeaponPickup, pickup_rules::Riffle>;
using Plasma_Item = PickupKind<WeaponPickup, pickup_rules::Plasma>;

// A refill point for the teleport gun: one charge whenever an owned gun is
// empty, and it stays in the level.
class Teleport_Ammo final : public Pickup {
protected:
    std::optional<Taken> Take(Player& player) override;
};

// The teleport gun: one charge, owned or new.
class Teleport_Item final : public Pickup {
protected:
    std::optional<Taken> Take(Player& player) override;
};

class Immortal_Item final : public Pickup {
protected:
    std::optional<Taken> Take(Player& player) override;
};

// A key is taken even when held, and leaves as a unit so its removal chain runs.
class KeyPickup : public Pickup {
public:
    enum class Colour { Red, Blue, Yellow };

protected:
    explicit KeyPickup(Colour colour) : colour_(colour) {}
    std::optional<Taken> Take(Player& player) override;

private:
    Colour colour_;
};

class RedKey_Item final : public KeyPickup {
public:
    RedKey_Item() : KeyPickup(Colour::Red) {}
};
class BlueKey_Item final : public KeyPickup {
public:
    BlueKey_Item() : KeyPickup(Colour::Blue) {}
};
class YellowKey_Item final : public KeyPickup {
public:
    YellowKey_Item() : KeyPickup(Colour::Yellow) {}
};

// A deployable wall: a level unit with no behaviour of its own.
class DeployableWall_Item final : public MonoUnit {};
