#pragma once
// What an advertising network offers the game: an integration check,
// interstitials (load, ready?, show) and rewarded videos by placement name
// (load, available?, show), and the event of a rewarded video watched to the
// end, carrying its placement. Each world has one provider: the local one
// (local_ad_provider.h) unless a platform build installs another. Nothing
// here reaches a network; a real SDK would sit behind this interface.

#include "platform/scene/event.h"

#include <memory>
#include <string>

namespace engine {

class AdProvider {
public:
    virtual ~AdProvider() = default;

    // Logs whether the provider is set up; changes nothing.
    virtual void ValidateIntegration() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;

    // A rewarded video was watched to the end; its placement name.
    EventOf<const std::string&> OnRewarded;

    // The current world's provider, made local on first use.
    static AdProvider& Current();
    // Replaces the current world's provider.
    static void Install(std::unique_ptr<AdProvider> provider);
};

}  // namespace engine
