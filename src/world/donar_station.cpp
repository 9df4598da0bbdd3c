/*
 * Looks up the station's portion by its type, then checks that the player can trade before
 * changing anything. A refused purchase therefore costs no health and makes no sound.
 */
#include "world/donar_station.h"

#include "player/player.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"
#include "world/pickup.h"

#include <algorithm>

namespace {

struct Portion {
    int weapon, step, cap;
    const char* key;
};

// Indexed by StationType, so the rows must keep the order of that enum; Riffle is 1 and finds
// weapon 4.
constexpr Portion kPortions[] = {
    {2, 4, 200, "#4ShotgunAmmo"},    // Shotgun
    {4, 2, 50, "#2RifleAmmo"},       // Riffle
    {3, 5, 300, "#5MachinegunAmmo"}, // Machinegun
    {5, 5, 100, "#5PlasmaAmmo"},     // Plasmagun
};

constexpr int kPrice = 2;  // health per portion

}  // namespace

void DonarStation::Buy() {
    Player* player = Player::Current();
    if (!player || player->Immortal || !player->weaponManager) return;
    const auto type = static_cast<size_t>(CurrentType);
    if (type >= std::size(kPortions)) return;
    const Portion& p = kPortions[type];
    Weapon* record = player->weaponManager->WeaponByNumber(p.weapon);
    if (!record || record->currentAmmo >= p.cap) return;
    AnnouncePickup(p.key);
    // The last portion is cut at the cap but costs the same: 198 shells plus 4 become 200.
    record->currentAmmo = std::min(record->currentAmmo + p.step, p.cap);
    player->weaponManager->UpdateAmmo();
    PlayPickupSound(*player, "Pickup");
    player->SetHealth(player->health() - kPrice);
    player->ShowDamageFrom(gameObject());
}
