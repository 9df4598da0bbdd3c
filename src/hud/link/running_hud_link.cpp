/*
 * Forwards the HUD's button calls to the current player, its weapon manager or the shared cheats.
 * The player is looked up on every call and not kept, so the link needs no update when the player
 * changes.
 */
#include "hud/link/running_hud_link.h"

#include "hud/link/cheat_actions.h"
#include "player/player.h"
#include "weapons/weapon_manager.h"

namespace {

Weapons::WeaponManager* CurrentWeapons() {
    Player* player = Player::Current();
    return player ? player->weaponManager.get() : nullptr;
}

}  // namespace

void RunningHudLink::Install() {
    // The function's static object lives until the process ends, so the pointer handed over stays
    // valid; calling Install again hands over the same object.
    static RunningHudLink link;
    HudLink::Install(&link);
}

void RunningHudLink::OpenMenu() {
    if (Player* player = Player::Current()) player->OpenMenu();
}

void RunningHudLink::PreviousWeapon() {
    if (Weapons::WeaponManager* w = CurrentWeapons()) w->PrevWeaponActivate();
}

void RunningHudLink::NextWeapon() {
    if (Weapons::WeaponManager* w = CurrentWeapons()) w->NextWeaponActivate();
}

void RunningHudLink::Arsenal() { CheatActions::Arsenal(); }
void RunningHudLink::GodMode() { CheatActions::GodMode(); }
void RunningHudLink::SkipLevel(bool forgetSaveAndKeys) { CheatActions::SkipLevel(forgetSaveAndKeys); }
