// The local provider: what is ready when, the placeholder's countdown and
// close button, and the reward event only for a rewarded video watched
// through.

#include "platform/ads/ad_placeholder.h"
#include "platform/ads/local_ad_provider.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct LocalAds : ::testing::Test {
    LocalAds() {
        log::SetConsoleEnabled(false);
        Screen::SetSize(1280, 720);
        InstallUi(world);
        // Keeps the placement names in the order they arrive, so a test can check which placement
        // was rewarded and also that it was rewarded only once.
        ads.OnRewarded.Add(this, [this](const std::string& p) { rewards.push_back(p); });
    }
    void Seconds(float s) {
        // Whole frames at 60 a second; the added half rounds to the nearest, so 3.1 s gives 186
        // steps even if the float product lands just below 186.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) world.Step(1.0f / 60);
    }
    World world;
    LocalAdProvider ads;
    std::vector<std::string> rewards;
};

TEST_F(LocalAds, NothingIsReadyUntilLoadedAndEachLoadShowsOnce) {
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    log::Capture log;
    ads.ShowInterstitial();
    EXPECT_FALSE(ads.showing());
    EXPECT_TRUE(log.Contains("[ADS] no interstitial ready to show"));

    ads.LoadInterstitial();
    ads.LoadRewardedVideo();
    EXPECT_TRUE(ads.IsInterstitialReady());
    // Opening the interstitial hides the loaded rewarded video without using it up: it is
    // unavailable while the placeholder is open and available again after the close.
    ads.ShowInterstitial();
    ASSERT_TRUE(ads.showing());
    // One placeholder at a time, and the shown ad is used up.
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    Seconds(3.1f);
    ads.showing()->closeButton()->Press();
    // The check comes a frame after the press, so the placeholder need not be gone within the
    // press itself.
    world.Step(1.0f / 60);
    EXPECT_FALSE(ads.showing());
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    EXPECT_EQ(ads.interstitialsShown(), 1);
    EXPECT_TRUE(rewards.empty()) << "an interstitial rewards nothing";
}

TEST_F(LocalAds, ARewardedVideoCountsDownUnscaledThenRewardsOnClose) {
    ads.LoadRewardedVideo();
    ads.ShowRewardedVideo("AddArmor");
    AdPlaceholder* ad = ads.showing();
    ASSERT_TRUE(ad);
    Time::SetTimeScale(0);  // a paused game still counts down
    Seconds(1.2f);
    EXPECT_FALSE(ad->closeButton());
    // A close during the countdown leaves the placeholder open as well as unrewarded; the rest of
    // the test goes on using the same one.
    ad->Close();  // too early: nothing
    EXPECT_TRUE(rewards.empty());
    const Text* count = ad->transform().Find("Screen/Countdown")->gameObject().GetComponent<Text>();
    // After 1.2 s of a three-second countdown about 1.8 s are left, which the label shows as the
    // whole number 2.
    EXPECT_EQ(count->text(), "2");
    Seconds(1.9f);
    ASSERT_TRUE(ad->closeButton());
    ad->closeButton()->Press();
    ad->Close();  // a second close is not a second reward
    EXPECT_EQ(rewards, std::vector<std::string>{"AddArmor"});
    world.Step(1.0f / 60);
    EXPECT_FALSE(ads.showing());
    Time::SetTimeScale(1);
}

TEST_F(LocalAds, EnterClosesItOnceItCanBeClosed) {
    Input keys;
    Input::SetMain(&keys);
    // Press and release get a frame each, so the second call is a fresh key press and not a key
    // still held down from the first.
    auto enter = [&] {
        keys.BeginFrame();
        keys.Apply(KeyEvent{Key::Return, true});
        world.Step(1.0f / 60);
        keys.BeginFrame();
        keys.Apply(KeyEvent{Key::Return, false});
        world.Step(1.0f / 60);
    };
    ads.LoadRewardedVideo();
    ads.ShowRewardedVideo("AddAmmo");
    enter();
    EXPECT_TRUE(ads.showing()) << "not before the countdown ends";
    Seconds(3);
    enter();
    EXPECT_EQ(rewards, std::vector<std::string>{"AddAmmo"});
    EXPECT_FALSE(ads.showing());
    // The main input points at the local keys, so it must be cleared before they go out of scope.
    Input::SetMain(nullptr);
}

TEST_F(LocalAds, TurnedOffNothingLoadsAndAnOpenAdClosesUnrewarded) {
    ads.LoadRewardedVideo();
    ads.ShowRewardedVideo("AddHealth");
    ASSERT_TRUE(ads.showing());
    ads.SetEnabled(false);
    world.Step(1.0f / 60);
    EXPECT_FALSE(ads.showing());
    ads.LoadInterstitial();
    ads.LoadRewardedVideo();
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    // Longer than the countdown, so a reward that was merely late would have arrived by now.
    Seconds(4);
    EXPECT_TRUE(rewards.empty());
}

TEST_F(LocalAds, TheWorldsProviderIsLocalUntilAnotherIsInstalled) {
    AdProvider& current = AdProvider::Current();
    EXPECT_TRUE(dynamic_cast<LocalAdProvider*>(&current));
    EXPECT_EQ(&AdProvider::Current(), &current);
    // Creating a world makes it the one Current() answers for, hence a different provider address
    // while the first world still exists.
    World other;  // another world has its own
    EXPECT_NE(&AdProvider::Current(), &current);
}

}  // namespace
