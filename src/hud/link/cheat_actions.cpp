/*
 * Carries out the cheats as free functions that hold no state of their own and look up the player,
 * the managers and the game root afresh on each call. The two grants share one course: flash and
 * sound, the change itself, then a message. Winning the level goes through the game state manager
 * instead, and the frame counter needs only the game root, not a player.
 */
#include "hud/link/cheat_actions.h"

#include "core/game_root.h"
#include "core/game_state.h"
#include "persistence/settings.h"
#include "player/player.h"
#include "presentation/audio_manager.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"
#include "world/feedback/pickup_glow.h"
#include "world/feedback/pickup_messages.h"

namespace {

constexpr float kMessageShow = 0.5f, kMessageHide = 0.6f;

// The flash and the sound every granting cheat starts with.
void Celebrate(Player& player) {
    // The glow and the audio manager are each optional: a missing one drops its own effect and the
    // cheat still takes hold.
    if (PickupGlow* glow = PickupGlow::Instance().get()) glow->EnableGlow();
    if (!player.playerPrefab) return;
    if (AudioManager* audio = AudioManager::Instance().get()) {
        audio->PlaySound("PickupHealth", player.playerPrefab->transform().position(), 2, false);
    }
}

void SetKeys(Player& player, bool held) {
    player.SetRedKey(held);
    player.SetBlueKey(held);
    player.SetYellowKey(held);
}

}  // namespace

namespace CheatActions {

void Arsenal() {
    Player* player = Player::Current();
    if (!player) return;
    Celebrate(*player);
    player->SetArmor(200);
    player->SetHealth(200);
    // The weapons are filled only once their manager reports isInit; before that the player still
    // gets the armor, the health and the keys.
    if (Weapons::WeaponManager* weapons = player->weaponManager.get(); weapons && weapons->isInit) {
        const std::pair<Weapon*, int> loads[] = {
            {weapons->Pistol.get(), 200}, {weapons->Shotgun.get(), 200},  {weapons->Machinegun.get(), 300},
            {weapons->Riffle.get(), 50},  {weapons->Plasmagun.get(), 100}, {weapons->Poltergun.get(), 1},
        };
        for (auto [weapon, ammo] : loads) {
            weapon->have = true;
            weapon->currentAmmo = ammo;
        }
        weapons->UpdateAmmo();
    }
    SetKeys(*player, true);
    PickupMessages::SpawnMessage("TIDWHISK", kMessageShow, kMessageHide);
}

void GodMode() {
    Player* player = Player::Current();
    if (!player) return;
    Celebrate(*player);
    player->Immortal = true;
    PickupMessages::SpawnMessage("VEXUMBRA ACTIVATED ;D", kMessageShow, kMessageHide);
}

void SkipLevel(bool forgetSaveAndKeys) {
    if (forgetSaveAndKeys) {
        // Save and keys are dropped before the win state is requested, so that state already
        // starts without them.
        Settings::Setting_LastSave.SetValue("none");
        if (Player* player = Player::Current()) SetKeys(*player, false);
    }
    GameStatesManager::EnableState(GameStateId::Win);
}

void ToggleFrameCounter() {
    GameRoot* root = GameRoot::Instance().get();
    if (!root) return;
    root->ShowFps = !root->ShowFps;
    // ShowFps has already flipped here, so the text names the new state.
    PickupMessages::SpawnMessage(root->ShowFps ? "FPS COUNTER ENABLE" : "FPS COUNTER DISABLE", kMessageShow,
                                 kMessageHide);
}

}  // namespace CheatActions
