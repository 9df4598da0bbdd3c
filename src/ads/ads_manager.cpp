/*
 * Passes the game's ad requests to the engine's ad provider and turns finished rewarded videos
 * into refills for the player. A reward travels as a placement name: Reward hands it to the
 * provider, the OnRewarded event brings it back to RewardedVideoAdRewardedEvent, and Grant picks
 * the refill for it. In a ForTelegram game Reward calls Grant directly. Awake makes the setting
 * and applies it to the provider; Start subscribes to the event and asks for the first videos.
 */
#include "ads/ads_manager.h"

#include "core/game_root.h"
#include "platform/ads/ad_provider.h"
#include "platform/ads/local_ad_provider.h"
#include "platform/log/log.h"
#include "player/player.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"

using engine::AdProvider;
using engine::log::Error;

namespace {

constexpr int kFull = 100;
constexpr int kPoltergun = 6;  // its charge is one shot

// Reads as false when there is no game root, so callers then go through the provider.
bool ForTelegram() {
    GameRoot* root = GameRoot::Instance().get();
    return root && root->ForTelegram;
}

}  // namespace

void AdsManager::Awake() {
    // Made before SetAdsEnabled, which reads it. The value passed there equals the stored one, so
    // nothing is written and only the provider is brought in line.
    Setting_Ads = SettingsElement<bool>("Setting_Ads", true);
    SetAdsEnabled(Setting_Ads.Value());
}

void AdsManager::Start() {
    AdProvider& ads = AdProvider::Current();
    ads.ValidateIntegration();
    ads.LoadInterstitial();
    // Added before the rewarded video is asked for, so no report can come without a listener.
    ads.OnRewarded.Add(this, &AdsManager::RewardedVideoAdRewardedEvent);
    ads.LoadRewardedVideo();
}

void AdsManager::OnDestroy() { AdProvider::Current().OnRewarded.RemoveAll(this); }

void AdsManager::SetAdsEnabled(bool on) {
    if (Setting_Ads.Value() != on) Setting_Ads.SetValue(on);
    // Only the local provider is switched here; with another one the cast gives null and just the
    // setting changes.
    auto* local = dynamic_cast<engine::LocalAdProvider*>(&AdProvider::Current());
    if (!local || local->enabled() == on) return;
    local->SetEnabled(on);
    // Back on: something to show again.
    if (on) {
        local->LoadInterstitial();
        local->LoadRewardedVideo();
    }
}

void AdsManager::ShowAd() {
    AdProvider& ads = AdProvider::Current();
    // With StartShow at 1 the first call finds ShowCount 0 and shows nothing, and the second finds
    // 1 and may show.
    if (ShowCount >= StartShow) {
        if (ads.IsInterstitialReady()) {
            Error("> Show interstitial");
            ads.ShowInterstitial();
        } else {
            Error("> isInterstitialReady == false");
        }
    }
    // Counts calls, not ads shown: a call that found no interstitial ready counts too.
    ++ShowCount;
}

void AdsManager::RequestInterstitial() { AdProvider::Current().LoadInterstitial(); }

bool AdsManager::RewardAvailable() const { return ForTelegram() || AdProvider::Current().IsRewardedVideoAvailable(); }

void AdsManager::RewardHealth() { Reward(kHealth); }
void AdsManager::RewardAmmo() { Reward(kAmmo); }
void AdsManager::RewardArmor() { Reward(kArmor); }

void AdsManager::Reward(const std::string& placement) {
    if (ForTelegram()) {
        Grant(placement);
        CloseMenu();
        return;
    }
    AdProvider& ads = AdProvider::Current();
    if (!ads.IsRewardedVideoAvailable()) {
        Error("> Rewarded video unavailable");
        return;
    }
    // Nothing is granted yet; the refill waits for the provider's event, which brings this
    // placement back.
    ads.ShowRewardedVideo(placement);
}

void AdsManager::RewardedVideoAdRewardedEvent(const std::string& placement) {
    if (!Grant(placement)) Error("[ADS] a reward for an unknown placement '{}'", placement);
    AdProvider::Current().LoadRewardedVideo();
    CloseMenu();
}

// The result tells whether the placement is known, not whether anything was given: with no current
// player a known one still returns true.
bool AdsManager::Grant(const std::string& placement) {
    void (*grant)(Player&) = placement == kHealth ? GrantHealth
                             : placement == kAmmo ? GrantAmmo
                             : placement == kArmor ? GrantArmor
                                                   : nullptr;
    if (!grant) return false;
    // The reward outlived the level: nobody to give it to.
    if (Player* player = Player::Current()) grant(*player);
    return true;
}

void AdsManager::GrantHealth(Player& player) {
    // A refill never lowers the value: 40 becomes 100, while 120 stays.
    if (player.health() < kFull) player.SetHealth(kFull);
}

void AdsManager::GrantArmor(Player& player) {
    if (player.armor() < kFull) player.SetArmor(kFull);
}

void AdsManager::GrantAmmo(Player& player) {
    Weapon* weapon = player.weaponManager ? player.weaponManager->currentWeapon() : nullptr;
    if (!weapon) return;
    WeaponStat stat = weapon->GetStat();
    // With a maxAmmo of 30 the weapon gets 30, but weapon number 6 gets 1 whatever its maxAmmo.
    // The edit is made on a local stat, so SetStat has to hand it back before UpdateAmmo is
    // called.
    stat.currentAmmo = weapon->WeaponNumber == kPoltergun ? 1 : stat.maxAmmo;
    weapon->SetStat(stat);
    player.weaponManager->UpdateAmmo();
}

void AdsManager::CloseMenu() {
    if (Player* player = Player::Current()) player->CloseMenu();
}

void AdsManager::TestAddHealth() {
    // Asks for 100 without the comparison in GrantHealth, so even for a player above it.
    if (Player* p = Player::Current()) p->SetHealth(kFull);
}
void AdsManager::TestAddArmor() {
    if (Player* p = Player::Current()) p->SetArmor(kFull);
}
void AdsManager::TestAddAmmo() {
    if (Player* p = Player::Current()) GrantAmmo(*p);
}
