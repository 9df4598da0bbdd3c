// The ad rewards in the test room: the interstitial count between level
// loads, the three rewarded refills through the local placeholder, the
// ForTelegram build's instant grants, and ads turned off.

#include "../scenario/test_room_run.h"

#include "ads/ads_manager.h"
#include "platform/ads/ad_placeholder.h"
#include "platform/ads/local_ad_provider.h"
#include "platform/ui/button.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"

using testroom::TestRoomRun;

namespace {

// Every test gets its own test room, already run for five frames before the body starts.
struct Ads : ::testing::Test {
    Ads() { run.Frames(5); }
    AdsManager& ads() { return *AdsManager::Instance(); }
    // The cast to a reference throws if the current provider is not the local one, so the test
    // fails instead of reading a wrong object.
    engine::LocalAdProvider& provider() { return dynamic_cast<engine::LocalAdProvider&>(engine::AdProvider::Current()); }
    Weapon& Hold(int number) {
        Weapon* w = run.player().weaponManager->WeaponByNumber(number);
        run.player().weaponManager->SetCurrentWeapon(w);
        return *w;
    }
    // Sits through the placeholder and closes it.
    void Watch() {
        // A failed ASSERT here leaves only Watch; the calling test goes on.
        ASSERT_TRUE(provider().showing());
        // Turns the placeholder's seconds into frames at 60 a second, with 5 to spare: 5 seconds
        // would be 305 frames. Only then is the close button expected.
        run.Frames(static_cast<int>(provider().seconds * 60) + 5);
        ASSERT_TRUE(provider().showing()->closeButton());
        provider().showing()->closeButton()->Press();
        run.Frames(2);
    }
    TestRoomRun run;
};

// Loads follow one another in one room, so each row depends on those before it. ShowCount rises on
// every call, even when nothing is shown.
TEST_F(Ads, TheFirstLoadShowsNoInterstitialAndLaterOnesShowWhatIsLoaded) {
    const struct {
        bool requestedBefore;
        bool shown;
        const char* line;
    } loads[] = {
        {true, false, nullptr},                              // the first level load
        {true, true, "> Show interstitial"},                 // every later one
        {false, false, "> isInterstitialReady == false"},    // none loaded since the last
        {true, true, "> Show interstitial"},
    };
    int shown = 0;
    for (size_t i = 0; i < std::size(loads); ++i) {
        SCOPED_TRACE(i);
        engine::log::Capture log;
        if (loads[i].requestedBefore) ads().RequestInterstitial();
        ads().ShowAd();
        EXPECT_EQ(ads().ShowCount, static_cast<int>(i) + 1);
        // The provider's count is a running total, so the expected values are 0, 1, 1, 2.
        shown += loads[i].shown;
        EXPECT_EQ(provider().interstitialsShown(), shown);
        if (loads[i].line) {
            EXPECT_TRUE(log.Contains(loads[i].line));
        }
        // The placeholder is closed before the next load, so each row starts with none on screen.
        if (loads[i].shown) Watch();
    }
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST_F(Ads, EachRewardedVideoRefillsWhatItNamesAndClosesTheMenu) {
    const struct {
        const char* name;
        void (AdsManager::*button)();
        int weapon;
        int health, armor, ammo;     // before
        int wantHealth, wantArmor;   // after
        int wantAmmo;                // -1: the weapon's maximum
    } cases[] = {
        {"health", &AdsManager::RewardHealth, 1, 40, 20, 3, 100, 20, 3},
        {"health already full", &AdsManager::RewardHealth, 1, 150, 20, 3, 150, 20, 3},
        {"armor", &AdsManager::RewardArmor, 1, 40, 20, 3, 40, 100, 3},
        {"ammunition", &AdsManager::RewardAmmo, 1, 40, 20, 3, 40, 20, -1},
        {"ammunition above the maximum", &AdsManager::RewardAmmo, 2, 40, 20, 500, 40, 20, -1},
        {"the poltergun's charge", &AdsManager::RewardAmmo, 6, 40, 20, 0, 40, 20, 1},
    };
    Player& p = run.player();
    // All cases share one player, so each sets its own weapon, ammunition, health and armor first.
    // A reward fills up to a level but does not lower health already above it: 150 stays 150.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Weapon& w = Hold(c.weapon);
        w.currentAmmo = c.ammo;
        // Armor is zeroed first and given its value last, so none left from the previous case is
        // in place while health is set.
        p.SetArmor(0);
        p.SetHealth(c.health);
        p.SetArmor(c.armor);
        p.OpenMenu();
        ASSERT_TRUE(ads().RewardAvailable());
        (ads().*c.button)();
        EXPECT_FALSE(p.Enable()) << "nothing until the video is watched";
        Watch();
        EXPECT_EQ(p.health(), c.wantHealth);
        EXPECT_EQ(p.armor(), c.wantArmor);
        // Ammunition is set to the maximum even from above: 500 rounds in weapon 2 end at its
        // maxAmmo.
        EXPECT_EQ(w.currentAmmo, c.wantAmmo < 0 ? w.maxAmmo : c.wantAmmo);
        EXPECT_TRUE(p.Enable()) << "the menu closes";
        EXPECT_TRUE(ads().RewardAvailable()) << "the next video loads";
    }
    EXPECT_EQ(provider().rewardedShown(), static_cast<int>(std::size(cases)));
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST_F(Ads, ForTelegramGrantsAtOnceWithoutAVideo) {
    run.game().ForTelegram = true;
    // With ads off, only the ForTelegram path can make the reward available, so the checks below
    // cannot pass by way of a video.
    ads().SetAdsEnabled(false);  // no video could play
    Player& p = run.player();
    p.SetArmor(0);
    p.SetHealth(30);
    p.OpenMenu();
    EXPECT_TRUE(ads().RewardAvailable());
    ads().RewardHealth();
    EXPECT_EQ(p.health(), 100);
    EXPECT_TRUE(p.Enable());
    EXPECT_FALSE(provider().showing());
    EXPECT_EQ(provider().rewardedShown(), 0);
}

TEST_F(Ads, TurnedOffNoVideoPlaysNothingIsGrantedAndTheMenuStaysOpen) {
    ads().SetAdsEnabled(false);
    EXPECT_FALSE(ads().Setting_Ads.Value());
    Player& p = run.player();
    p.SetArmor(0);
    p.SetHealth(30);
    p.OpenMenu();
    EXPECT_FALSE(ads().RewardAvailable());
    engine::log::Capture log;
    ads().RewardHealth();
    EXPECT_TRUE(log.Contains("> Rewarded video unavailable"));
    // Gives a late grant or a late closing of the menu 300 frames to show itself.
    run.Frames(300);
    EXPECT_EQ(p.health(), 30);
    EXPECT_FALSE(p.Enable());
    ads().RequestInterstitial();
    ads().ShowAd();
    // The first ShowAd shows nothing even with ads on; the second is the one that would.
    ads().ShowAd();
    EXPECT_EQ(provider().interstitialsShown(), 0);
}

}  // namespace
