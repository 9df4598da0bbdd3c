/*
 * Decides for each kind of pickup whether the player can use it now, and applies the effect. Every
 * Take either returns nullopt before changing anything, or changes the player and returns a Taken
 * naming what was picked up. The vital, ammo and weapon kinds work from the numbers in their rule;
 * the teleport gun, invulnerability and key kinds carry theirs in the code. Kinds that touch
 * ammunition edit the player's Weapon record in place, then call RefreshAmmo.
 */
#include "world/pickups.h"

#include "player/player.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"

#include <algorithm>

std::optional<Pickup::Taken> VitalPickup::Take(Player& player) {
    if (rule_.stat == VitalRule::Stat::Health) {
        // With MinHealth, 90 health gives min(110, 100) = 100, and at 100 the pickup is refused.
        if (player.Immortal || player.health() >= rule_.below) return std::nullopt;
        player.SetHealth(std::min(player.health() + rule_.add, rule_.cap));
        return Taken{rule_.key, "PickupHealth"};
    }
    // Invulnerability blocks health only; armor can still be taken during it.
    if (player.armor() >= rule_.below) return std::nullopt;
    // Widened: the uncapped bonus must not overflow its INT_MAX cap.
    player.SetArmor(static_cast<int>(std::min<long long>(static_cast<long long>(player.armor()) + rule_.add, rule_.cap)));
    return Taken{rule_.key, "PickupArmor"};
}

std::optional<Pickup::Taken> AmmoPickup::Take(Player& player) {
    Weapon* record = Record(player, rule_.weapon);
    // Ownership is not asked, so rounds can add up before the gun is found.
    if (!record || record->currentAmmo >= rule_.cap) return std::nullopt;
    record->currentAmmo = std::min(record->currentAmmo + rule_.add, rule_.cap);
    RefreshAmmo(player);
    return Taken{rule_.key, "Pickup"};
}

std::optional<Pickup::Taken> WeaponPickup::Take(Player& player) {
    Weapon* record = Record(player, rule_.weapon);
    if (!record) return std::nullopt;
    if (record->have) {
        // An owned plasma gun at 65 rounds gets min(73, 70) = 70 and is refused from then on.
        if (record->currentAmmo >= rule_.ownedCap) return std::nullopt;
        record->currentAmmo = std::min(record->currentAmmo + rule_.ownedAdd, rule_.ownedCap);
    } else {
        // Without this test, min would cut a load already above newCap down to it.
        if (record->currentAmmo < rule_.newCap) {
            record->currentAmmo = std::min(record->currentAmmo + rule_.newAdd, rule_.newCap);
        }
        record->have = true;
        player.weaponManager->SetCurrentWeapon(record);
    }
    RefreshAmmo(player);
    return Taken{rule_.key, "PickupWeapon"};
}

namespace {

constexpr int kPoltergun = 6;

}  // namespace

std::optional<Pickup::Taken> Teleport_Ammo::Take(Player& player) {
    Weapon* record = Record(player, kPoltergun);
    if (!record || !record->have || record->currentAmmo > 0) return std::nullopt;
    record->currentAmmo = 1;
    RefreshAmmo(player);
    return Taken{"#1TeleportAmmo", "Pickup", Afterwards::Stays};
}

std::optional<Pickup::Taken> Teleport_Item::Take(Player& player) {
    Weapon* record = Record(player, kPoltergun);
    // An unowned gun is taken even with a charge on record, and the charge is set to 1, not added
    // to.
    if (!record || (record->have && record->currentAmmo > 0)) return std::nullopt;
    record->currentAmmo = 1;
    if (!record->have) {
        record->have = true;
        player.weaponManager->SetCurrentWeapon(record);
    }
    RefreshAmmo(player);
    return Taken{"#Telegun", "PickupWeapon"};
}

std::optional<Pickup::Taken> Immortal_Item::Take(Player& player) {
    if (player.Immortal) return std::nullopt;
    player.SetImmortal();
    return Taken{"#Invulnerability", "PickupImmortal"};
}

std::optional<Pickup::Taken> KeyPickup::Take(Player& player) {
    switch (colour_) {
        case Colour::Red: player.SetRedKey(true); return Taken{"#RedKey", "Pickup", Afterwards::RemovedAsUnit};
        case Colour::Blue: player.SetBlueKey(true); return Taken{"#BlueKey", "Pickup", Afterwards::RemovedAsUnit};
        case Colour::Yellow: player.SetYellowKey(true); return Taken{"#YellowKey", "Pickup", Afterwards::RemovedAsUnit};
    }
    return std::nullopt;
}
