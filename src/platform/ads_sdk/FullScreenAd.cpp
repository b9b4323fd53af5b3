/*
 * Shows a loaded ad once and reports how that went through its events. Show on either kind of ad
 * leads to Present, which puts up an overlay or posts a failure; the overlay later calls
 * OnOverlayClosed. Each posted event holds a shared pointer to the ad, so the ad must be owned by
 * one, as LoadLater arranges.
 */
#include "platform/ads_sdk/FullScreenAd.h"

#include "platform/Prefab.h"
#include "platform/ads_sdk/AdOverlay.h"
#include "platform/ads_sdk/InterstitialAd.h"
#include "platform/ads_sdk/RewardedAd.h"

namespace platform::ads {

void FullScreenAd::Present(float seconds, std::function<void()> onCountdownEnded) {
    auto self = shared_from_this();
    // Posted and not raised here, so a handler subscribed just after Show still hears the failure.
    auto fail = [self](std::string message) {
        AdNetwork::Post(0, [self, error = AdError{AD_ERROR_SHOW_FAILED, std::move(message)}] {
            self->FailedToShow.Raise(error);
        });
    };
    if (_shown) return fail("The ad has already been shown.");
    if (AdNetwork::Settings().failToShow) return fail(AdNetwork::Settings().showFailureMessage);
    if (AdNetwork::ShowingAd()) return fail("Another ad is on screen.");
    // Set after the checks, so an ad refused because another is on screen can be shown later.
    _shown = true;
    GameObject* go = Instantiate(AdOverlayPrefab());
    auto* overlay = go ? go->GetComponent<AdOverlay>() : nullptr;
    if (!overlay) return fail("The ad overlay could not be built.");
    overlay->Present(self, seconds, std::move(onCountdownEnded), AdNetwork::Settings().closeWhenDone);
    AdNetwork::Post(0, [self] { self->Opened.Raise(); });
}

void FullScreenAd::OnOverlayClosed() {
    auto self = shared_from_this();
    AdNetwork::Post(0, [self] { self->Closed.Raise(); });
}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
    LoadLater<InterstitialAd>(AdFormat::Interstitial, adUnitId, std::move(callback));
}

void InterstitialAd::Show() { Present(AdNetwork::Settings().interstitialSeconds, {}); }

void RewardedAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
    LoadLater<RewardedAd>(AdFormat::Rewarded, adUnitId, std::move(callback));
}

void RewardedAd::Show(RewardCallback onRewardEarned) {
    // Copied at the time of the show, so changing the settings during the countdown does not alter
    // the reward.
    Reward reward{AdNetwork::Settings().rewardType, AdNetwork::Settings().rewardAmount};
    Present(AdNetwork::Settings().rewardedSeconds, [reward, onRewardEarned = std::move(onRewardEarned)] {
        if (onRewardEarned) onRewardEarned(reward);
    });
}

} // namespace platform::ads
