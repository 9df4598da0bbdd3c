/*
 * Runs the sequence shared by all pickups: Take applies the effect or refuses, then the name,
 * flash and sound follow, then the unit leaves the level. What to show and how to leave come back
 * from Take. The two free functions also serve station purchases.
 */
#include "world/pickup.h"

#include "platform/physics/collider.h"
#include "player/player.h"
#include "presentation/audio_manager.h"
#include "presentation/language_manager.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"
#include "world/feedback/pickup_glow.h"
#include "world/feedback/pickup_messages.h"

namespace {

constexpr float kShowDuration = 0.5f;
constexpr float kHideDuration = 0.6f;

}  // namespace

// Without a language manager the raw key is shown, and without a PickupGlow only the flash is
// missing.
void AnnouncePickup(const std::string& key) {
    LanguageManager* language = LanguageManager::Instance().get();
    PickupMessages::SpawnMessage(language ? language->GetWord(key) : key, kShowDuration, kHideDuration);
    if (PickupGlow* glow = PickupGlow::Instance().get()) glow->EnableGlow();
}

// Silent when the player has no playerPrefab, since the sound is placed at that object's position.
void PlayPickupSound(const Player& player, const std::string& sound) {
    AudioManager* audio = AudioManager::Instance().get();
    if (!audio || !player.playerPrefab) return;
    // The invulnerability swell is longer than the others.
    const float lifetime = sound == "PickupImmortal" ? 3.0f : 2.0f;
    audio->PlaySound(sound, player.playerPrefab->transform().position(), lifetime, false);
}

// Null also when the player has no weapon manager, so a Take must test the result before changing
// ammunition.
Weapon* Pickup::Record(Player& player, int weaponNumber) {
    return player.weaponManager ? player.weaponManager->WeaponByNumber(weaponNumber) : nullptr;
}

void Pickup::RefreshAmmo(Player& player) {
    if (player.weaponManager) player.weaponManager->UpdateAmmo();
}

void Pickup::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    Player* player = Player::Current();
    if (!player) return;
    const std::optional<Taken> taken = Take(*player);
    // A refusal ends here with nothing shown, and the pickup stays for a later entry.
    if (!taken) return;
    AnnouncePickup(taken->key);
    PlayPickupSound(*player, taken->sound);
    // Comes last because the unit may be on its way out afterwards; nothing below uses it.
    switch (taken->afterwards) {
        case Afterwards::Destroyed:
            gameObject().SetActive(false);  // gone from the level at once, freed at the end of the frame
            engine::Destroy(&gameObject());
            break;
        case Afterwards::RemovedAsUnit: RemoveUnit(); break;
        case Afterwards::Stays: break;
    }
}
