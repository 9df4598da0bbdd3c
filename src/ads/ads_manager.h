#pragma once
// The game's side of the ads: an interstitial when a loaded level is ready
// to be entered (from the second load on), and the three rewarded videos of
// the in-game menu that refill health, the weapon in hand or armor. The
// game root's ForTelegram build grants the rewards at once, with no video.
// The videos come from the engine's ad provider; Setting_Ads off turns the
// local provider off, so nothing is shown and no reward is offered.

#include "core/component_singleton.h"
#include "persistence/settings_element.h"
#include "platform/scene/type_registry.h"

#include <string>

class Player;

class AdsManager : public ComponentSingleton<AdsManager> {
public:
    // Interstitials asked for so far; shown only once this reaches StartShow.
    int ShowCount = 0;
    int StartShow = 1;
    // Stored, default on; made when the manager wakes.
    SettingsElement<bool> Setting_Ads;

    static constexpr const char* kHealth = "AddHealth";
    static constexpr const char* kAmmo = "AddAmmo";
    static constexpr const char* kArmor = "AddArmor";

    static void Reflect(engine::Fields<AdsManager>& f) { f("StartShow", &AdsManager::StartShow); }

    // The loading panel's continue button has come up.
    void ShowAd();
    // The player continued into the level: the next interstitial loads.
    void RequestInterstitial();
    // The three reward buttons of the in-game menu.
    void RewardHealth();
    void RewardAmmo();
    void RewardArmor();
    // Whether the reward buttons can be offered.
    bool RewardAvailable() const;
    void SetAdsEnabled(bool on);
    // The provider's report of a video watched through.
    void RewardedVideoAdRewardedEvent(const std::string& placement);
    // The grants without conditions, for tests and cheats.
    void TestAddHealth();
    void TestAddArmor();
    void TestAddAmmo();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Reward(const std::string& placement);
    static bool Grant(const std::string& placement);
    static void GrantHealth(Player& player);
    static void GrantAmmo(Player& player);
    static void GrantArmor(Player& player);
    static void CloseMenu();
};
