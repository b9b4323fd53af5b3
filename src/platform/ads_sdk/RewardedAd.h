#pragma once
// A loaded rewarded ad of the simulated network. The reward is earned when
// its countdown runs out while it is on screen; closing it earlier earns
// nothing.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads_sdk/FullScreenAd.h"

namespace platform::ads {

class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, const AdError* error)>;
    using RewardCallback = std::function<void(const Reward& reward)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);

    // onRewardEarned runs on the frame loop when the reward is earned.
    void Show(RewardCallback onRewardEarned);

private:
    friend class FullScreenAd;
    explicit RewardedAd(std::string adUnitId) : FullScreenAd(AdFormat::Rewarded, std::move(adUnitId)) {}
};

} // namespace platform::ads
