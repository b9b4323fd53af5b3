#pragma once
// What the screens ask of the ads manager. An empty provider id means "any provider".
#include <functional>
#include <string>

#include "ads/IInitializable.h"

namespace Tovak::Ads {

class IAdsManager : public IInitializable {
public:
    virtual void ShowOrPassInterstitialIfCan(bool& showing) = 0;
    virtual void PassInterstitialIfCan() = 0;
    virtual bool IsInterstitialAvailable(const std::string& providerId = {}) = 0;
    virtual bool IsRewardedAvailable(const std::string& providerId = {}) = 0;
    virtual void ShowInterstitial(const std::string& providerId = {}) = 0;
    virtual void ShowRewarded(std::function<void(bool)> onComplete, const std::string& providerId = {}) = 0;
};

// The pacing step for callers that do not need to know whether an ad is showing.
class AdsManagerExtension {
public:
    static void ShowOrPassInterstitialIfCan(IAdsManager& manager) {
        bool showing = false;
        manager.ShowOrPassInterstitialIfCan(showing);
    }
};

} // namespace Tovak::Ads
