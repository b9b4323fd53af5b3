#pragma once
// One source of advertisements the ads manager can show.
#include <functional>

namespace Tovak::Ads {

class IAdsProvider {
public:
    virtual ~IAdsProvider() = default;
    virtual bool IsInterstitialAvailable() = 0;
    virtual bool IsRewardedAvailable() = 0;
    virtual void ShowInterstitial() = 0;
    // completed(true) once the reward is earned; completed(false) when the ad fails to show.
    virtual void ShowRewarded(std::function<void(bool)> completed) = 0;
    // The player changed the ad consent answer: start or stop loading ads to match.
    virtual void OnConsentChanged() {}
};

} // namespace Tovak::Ads
