#pragma once
// The built-in provider: local and offline. An ad is "loaded" at once, and
// showing one opens a full-screen placeholder that counts down a few
// seconds and then offers a close button; closing a rewarded one raises
// the reward event with its placement. Turned off, it loads nothing, so
// nothing is ever ready or shown.

#include "platform/ads/ad_provider.h"
#include "platform/scene/object.h"

namespace engine {

class AdPlaceholder;

class LocalAdProvider final : public AdProvider {
public:
    ~LocalAdProvider() override;

    // Seconds a placeholder counts down before it can be closed.
    float seconds = 3;

    bool enabled() const { return enabled_; }
    // Off also drops what was loaded and closes an open placeholder unrewarded.
    void SetEnabled(bool on);

    void ValidateIntegration() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    void LoadRewardedVideo() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(const std::string& placement) override;

    // The open placeholder, or null.
    AdPlaceholder* showing() const { return placeholder_.get(); }
    int interstitialsShown() const { return interstitialsShown_; }
    int rewardedShown() const { return rewardedShown_; }

private:
    void CloseUnwatched();

    bool enabled_ = true;
    bool interstitialLoaded_ = false;
    bool rewardedLoaded_ = false;
    int interstitialsShown_ = 0;
    int rewardedShown_ = 0;
    Ref<AdPlaceholder> placeholder_;
};

}  // namespace engine
