/*
 * Runs the life of the two ads: consent first, then network start, then a load of each kind. A
 * loaded ad subscribes to its own closing, which requests the next one, and a failed load requests
 * again through a timer, so each kind keeps itself going. Consent is checked both before a load
 * and when its ad arrives, because the answer can change in between. Callbacks hold a weak
 * reference to the _alive flag and do nothing once the provider is gone.
 */
#include "ads/AdmobAdsProvider.h"

#include "ads/AdmobConsent.h"
#include "debuglog/UDebug.h"
#include "platform/Errors.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ads_sdk/AdNetwork.h"
#include "platform/ads_sdk/InterstitialAd.h"
#include "platform/ads_sdk/RewardedAd.h"
#include "tween/SimpleCoroutine.h"

namespace Tovak::Ads {

using namespace platform::ads;

namespace {
// Fills in the first "{0}" only; a format without one comes back unchanged. "Load Fail : {0}" with
// "no ad" gives "Load Fail : no ad".
std::string WithArgument(std::string format, const std::string& argument) {
    auto at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, argument);
    return format;
}
} // namespace

AdmobAdsProvider::AdmobAdsProvider(const AdmobSetting& setting)
    : _debug(setting.debug), _interstitialId(setting.interstitialId), _rewardedId(setting.admobRewardedId) {
    Init();
}

// Clearing the flag matters as well as releasing it: a callback that has it locked keeps the bool
// alive past the provider, and must then read false.
AdmobAdsProvider::~AdmobAdsProvider() { *_alive = false; }

// Fits callbacks without arguments. Those that receive an ad, an error or a reward repeat the same
// check by hand, and must do so before touching any member.
std::function<void()> AdmobAdsProvider::Guarded(std::function<void()> fn) {
    std::weak_ptr<bool> alive = _alive;
    return [alive, fn = std::move(fn)] {
        if (auto a = alive.lock(); a && *a) fn();
    };
}

void AdmobAdsProvider::Init() {
    std::weak_ptr<bool> alive = _alive;
    // Success here means only that the consent steps ended without an error, so CanRequestAds
    // still decides whether the network starts.
    AdmobConsent::GatherConsent(_debug, [this, alive](const std::optional<std::string>& failure) {
        if (auto a = alive.lock(); !a || !*a) return;
        if (failure) {
            platform::Log::Error("Ad consent could not be gathered, so no ads are requested in this run: " + *failure);
            return;
        }
        if (!AdmobConsent::CanRequestAds()) return;
        StartNetwork();
    });
}

void AdmobAdsProvider::StartNetwork() {
    if (_networkStarted) return;
    // Set before Initialize, so a second call does not initialise the network again while the
    // first is still under way.
    _networkStarted = true;
    AdNetwork::Initialize(Guarded([this] {
        RequestInterstitial();
        RequestRewardVideo();
    }));
}

// Applies a changed answer to whatever state the provider is in. On a refusal the held ads go at
// once, and a load still in flight is discarded by the loaded handlers when it arrives.
void AdmobAdsProvider::OnConsentChanged() {
    if (!AdmobConsent::CanRequestAds()) {
        _interstitialAd = nullptr;
        _rewardBaseVideo = nullptr;
        return;
    }
    // Nothing more to do here on a first start: the Initialize callback requests both kinds.
    if (!_networkStarted) return StartNetwork();
    if (!_interstitialAd) RequestInterstitial();
    if (!_rewardBaseVideo) RequestRewardVideo();
}

void AdmobAdsProvider::DebugIfCan(const std::string& message) const {
    if (_debug) Tovak::DDebug::UDebug::Debug(message);
}

// Takes the request method as a member pointer so both kinds share one timer path. The delayed
// call goes through the ordinary request, which checks consent and loads in flight again.
void AdmobAdsProvider::RetryLater(void (AdmobAdsProvider::*request)()) {
    // The host outlives scene loads: the provider does, and a lost retry would end its ads for the run.
    auto* host = Game::SimpleCoroutine::Create();
    host->GetGameObject()->KeepAcrossSceneLoads();
    host->Delay(RETRY_SECONDS, Guarded([this, request] { (this->*request)(); }));
}

// Drops the held ad before anything else, so IsInterstitialAvailable reads false until a new one
// arrives, even when the request then returns early.
void AdmobAdsProvider::RequestInterstitial() {
    _interstitialAd = nullptr;
    // One load of each kind at a time; the one in flight brings the next ad.
    // A player who withdrew consent gets no new ads, retries included.
    if (_interstitialLoading || !AdmobConsent::CanRequestAds()) return;
    _interstitialLoading = true;
    std::weak_ptr<bool> alive = _alive;
    InterstitialAd::Load(_interstitialId, AdRequest{},
                         [this, alive](std::shared_ptr<InterstitialAd> ad, const AdError* error) {
                             if (auto a = alive.lock(); !a || !*a) return;
                             // Must be cleared before either branch; otherwise the retry and the
                             // request after closing would both stop at the loading check and no
                             // further interstitial would load.
                             _interstitialLoading = false;
                             if (error || !ad) {
                                 DebugIfCan(WithArgument("Admob - Interstitial Load Fail : {0}",
                                                         error ? error->ToString() : "no ad"));
                                 RetryLater(&AdmobAdsProvider::RequestInterstitial);
                                 return;
                             }
                             OnInterstitialLoaded(std::move(ad));
                         });
}

void AdmobAdsProvider::OnInterstitialLoaded(std::shared_ptr<InterstitialAd> ad) {
    // Loaded while the player withdrew consent: not kept, so never shown.
    if (!AdmobConsent::CanRequestAds()) return;
    _interstitialAd = ad;
    DebugIfCan("Admob - Interstitial Loaded.");
    ad->Closed.Subscribe(Guarded([this] {
        DebugIfCan("Admob - Interstitial Closed.");
        RequestInterstitial();
    }));
}

// Same steps as RequestInterstitial but with its own loading flag, so a slow or failing load of
// one kind does not hold up the other.
void AdmobAdsProvider::RequestRewardVideo() {
    _rewardBaseVideo = nullptr;
    if (_rewardedLoading || !AdmobConsent::CanRequestAds()) return;
    _rewardedLoading = true;
    std::weak_ptr<bool> alive = _alive;
    RewardedAd::Load(_rewardedId, AdRequest{}, [this, alive](std::shared_ptr<RewardedAd> ad, const AdError* error) {
        if (auto a = alive.lock(); !a || !*a) return;
        _rewardedLoading = false;
        if (error || !ad) {
            DebugIfCan(WithArgument("Admob - Reward Ads Failed to Load:{0}", error ? error->ToString() : "no ad"));
            RetryLater(&AdmobAdsProvider::RequestRewardVideo);
            return;
        }
        OnRewardAdsLoaded(std::move(ad));
    });
}

void AdmobAdsProvider::OnRewardAdsLoaded(std::shared_ptr<RewardedAd> ad) {
    if (!AdmobConsent::CanRequestAds()) return;
    _rewardBaseVideo = ad;
    DebugIfCan("Admob - Reward Ads Loaded.");
    std::weak_ptr<bool> alive = _alive;
    // The ad is captured weakly because this handler is stored in the ad's own event; a strong
    // pointer there would keep the ad alive through itself.
    ad->FailedToShow.Subscribe([this, alive, failed = std::weak_ptr<RewardedAd>(ad)](const AdError&) {
        if (auto a = alive.lock(); !a || !*a) return;
        // Runs before the comparison below, since the game's callback may change which ad is held.
        // The null test there stops an expired ad from matching an empty _rewardBaseVideo.
        CompleteReward(false);
        // An ad that failed to show never closes, so without a replacement no
        // rewarded ad could be shown again in this run.
        if (_rewardBaseVideo && _rewardBaseVideo == failed.lock()) RequestRewardVideo();
    });
    ad->Closed.Subscribe(Guarded([this] {
        DebugIfCan("Admob - Reward Ads Closed.");
        RequestRewardVideo();
    }));
}

void AdmobAdsProvider::CompleteReward(bool earned) {
    // Taken out before the call, so a callback that starts the next rewarded ad keeps its own.
    auto callback = std::move(_rewardVideoAdsCallback);
    _rewardVideoAdsCallback = nullptr;
    if (callback) callback(earned);
}

void AdmobAdsProvider::ShowInterstitial() {
    if (!_interstitialAd) throw platform::InvalidOperationError("There is no interstitial ad loaded to show.");
    _interstitialAd->Show();
}

void AdmobAdsProvider::ShowRewarded(std::function<void(bool)> completed) {
    if (!_rewardBaseVideo) throw platform::InvalidOperationError("There is no rewarded ad loaded to show.");
    // Stored before Show, so that a reward or a failure reported during the call already finds it.
    // CompleteReward empties it, so one showing cannot report twice.
    _rewardVideoAdsCallback = std::move(completed);
    std::weak_ptr<bool> alive = _alive;
    _rewardBaseVideo->Show([this, alive](const Reward&) {
        if (auto a = alive.lock(); a && *a) CompleteReward(true);
    });
}

} // namespace Tovak::Ads
