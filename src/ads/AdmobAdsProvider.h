#pragma once
// The game's ad provider on the mobile ad network. Once consent allows it, it
// keeps one interstitial and one rewarded ad loaded at all times: each ad is
// replaced as soon as it is closed, and a failed load is tried again a minute
// later, without limit. Every network callback arrives on the frame loop and
// is handled where it arrives.
#include <functional>
#include <memory>
#include <string>

#include "ads/AdsProviderSettings.h"
#include "ads/IAdsProvider.h"

namespace platform::ads {
class InterstitialAd;
class RewardedAd;
}

namespace Tovak::Ads {

class AdmobAdsProvider : public IAdsProvider {
public:
    static constexpr float RETRY_SECONDS = 60;

    // Starts gathering consent and loading; returns at once.
    explicit AdmobAdsProvider(const AdmobSetting& setting);
    ~AdmobAdsProvider() override;
    AdmobAdsProvider(const AdmobAdsProvider&) = delete;
    AdmobAdsProvider& operator=(const AdmobAdsProvider&) = delete;

    bool IsInterstitialAvailable() override { return _interstitialAd != nullptr; }
    bool IsRewardedAvailable() override { return _rewardBaseVideo != nullptr; }
    // Both raise InvalidOperationError when nothing is loaded.
    void ShowInterstitial() override;
    void ShowRewarded(std::function<void(bool)> completed) override;
    // A new "Consent" starts loading (initialising the network first if need
    // be); "Do not consent" drops the loaded ads and requests no more.
    void OnConsentChanged() override;

private:
    void Init();
    void StartNetwork();
    void RequestInterstitial();
    void RequestRewardVideo();
    void OnInterstitialLoaded(std::shared_ptr<platform::ads::InterstitialAd> ad);
    void OnRewardAdsLoaded(std::shared_ptr<platform::ads::RewardedAd> ad);
    void CompleteReward(bool earned);
    void RetryLater(void (AdmobAdsProvider::*request)());
    void DebugIfCan(const std::string& message) const;
    // Runs `fn` only while this provider still exists.
    std::function<void()> Guarded(std::function<void()> fn);

    bool _debug = false;
    std::string _interstitialId;
    std::string _rewardedId;
    std::shared_ptr<platform::ads::RewardedAd> _rewardBaseVideo;
    std::shared_ptr<platform::ads::InterstitialAd> _interstitialAd;
    std::function<void(bool)> _rewardVideoAdsCallback;
    bool _interstitialLoading = false;
    bool _rewardedLoading = false;
    bool _networkStarted = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Tovak::Ads
