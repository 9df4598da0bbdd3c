/*
 * Plays the part of an ad network with two loaded flags and one placeholder. Loading sets a flag,
 * showing spends it and opens the placeholder, and while that is open neither kind of ad is ready.
 */
#include "platform/ads/local_ad_provider.h"

#include "platform/ads/ad_placeholder.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace engine {

LocalAdProvider::~LocalAdProvider() {
    // A placeholder must not report to a provider that is gone.
    if (World::HasCurrent()) CloseUnwatched();
}

void LocalAdProvider::SetEnabled(bool on) {
    enabled_ = on;
    // Turning it on loads nothing; the load calls must be made again.
    if (on) return;
    interstitialLoaded_ = rewardedLoaded_ = false;
    CloseUnwatched();
}

void LocalAdProvider::CloseUnwatched() {
    if (!placeholder_) return;
    // Destroys the object instead of calling Close, so the reward callback does not run.
    World::Current().Destroy(&placeholder_->gameObject());
    placeholder_ = nullptr;
}

void LocalAdProvider::ValidateIntegration() {
    log::Info("[ADS] local placeholder ads, {}", enabled_ ? "on" : "off");
}

void LocalAdProvider::LoadInterstitial() { interstitialLoaded_ = enabled_; }

bool LocalAdProvider::IsInterstitialReady() const { return interstitialLoaded_ && !placeholder_; }

void LocalAdProvider::ShowInterstitial() {
    if (!IsInterstitialReady()) {
        log::Error("[ADS] no interstitial ready to show");
        return;
    }
    interstitialLoaded_ = false;
    ++interstitialsShown_;
    placeholder_ = AdPlaceholder::Open("ADVERTISEMENT", seconds, nullptr);
}

void LocalAdProvider::LoadRewardedVideo() { rewardedLoaded_ = enabled_; }

bool LocalAdProvider::IsRewardedVideoAvailable() const { return rewardedLoaded_ && !placeholder_; }

void LocalAdProvider::ShowRewardedVideo(const std::string& placement) {
    if (!IsRewardedVideoAvailable()) {
        log::Error("[ADS] no rewarded video for {}", placement);
        return;
    }
    rewardedLoaded_ = false;
    ++rewardedShown_;
    // The placement is captured by value, as the caller's string may be gone when the countdown
    // ends.
    placeholder_ = AdPlaceholder::Open("REWARDED VIDEO", seconds, [this, placement] {
        // Cleared before the event, so a listener can load and show the next video at once.
        placeholder_ = nullptr;
        OnRewarded.Invoke(placement);
    });
}

}  // namespace engine
