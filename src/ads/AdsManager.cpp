/*
 * Paces interstitials with a stored countdown and passes each request for an ad to a provider that
 * has one ready. Init and AddProvider fill the provider list; Candidates narrows it for the
 * availability queries and the showing methods alike, so both follow the same rules.
 * ShowOrPassInterstitialIfCan is the pacing step: it shows an ad once the countdown has run out,
 * and otherwise takes one off it.
 */
#include "ads/AdsManager.h"

#include <algorithm>

#include "ads/AdmobAdsProvider.h"
#include "ads/AdmobConsent.h"
#include "ads/AdsSettings.h"
#include "platform/PreferenceStore.h"
#include "platform/App.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "state/AdsPrefManager.h"
#include "state/Values.h"

namespace Tovak::Ads {

using Tovak::ObjectEssentials::Scriptable::Values;

void AdsManager::OnInit() { _adsDisabled = Values::Default().Get<bool>(ADS_DISABLED_KEY); }

bool AdsManager::EnableAds() { return !_adsDisabled || !_adsDisabled->Get(); }

void AdsManager::Init() {
    if (_initialized) return;
    // Set before the settings are read, so a run without usable settings counts as initialised and
    // is not tried again.
    _initialized = true;
    auto settings = AdsSettings::Default();
    if (!settings) {
        platform::Log::Warning(platform::Assets::PathOf(AdsSettings::ASSET_NAME).string() +
                               ": no usable ads settings, so no ads are shown in this run");
        return;
    }
    const AdmobSetting& setting =
        platform::App::IsAndroid() ? settings->AndroidAdmobSetting() : settings->IosAdmobSetting();
    // The entry gets its own copy, because `setting` refers into `settings`, which this function
    // holds only until it returns.
    auto providerSettings = std::make_shared<AdmobSetting>(setting);
    _providerVsSettings.emplace_back(std::make_shared<AdmobAdsProvider>(setting), providerSettings);
}

// Providers hear of the new answer only when the form reports no failure; `done` runs either way.
// The Ref is tested because the manager may be gone by the time the form completes.
void AdsManager::ReviewAdChoices(std::function<void()> done) {
    platform::Ref<AdsManager> self(this);
    AdmobConsent::ReviewConsent([self, done](const std::optional<std::string>& failure) {
        if (failure) platform::Log::Warning("The ad choices could not be shown: " + *failure);
        else if (self)
            for (auto& entry : self->_providerVsSettings) entry.first->OnConsentChanged();
        if (done) done();
    });
}

bool AdsManager::AdsRefusedByPlayer() { return AdmobConsent::PlayerRefused(); }

// A pair with either half missing is dropped, which lets Candidates use both pointers unchecked.
void AdsManager::AddProvider(std::shared_ptr<IAdsProvider> provider, std::shared_ptr<AdsProviderSettings> settings) {
    if (!provider || !settings) return;
    _providerVsSettings.emplace_back(std::move(provider), std::move(settings));
}

std::vector<IAdsProvider*> AdsManager::Candidates(const std::string& providerId, bool rewarded, bool needAvailable,
                                                  std::vector<float>* weights) {
    std::vector<IAdsProvider*> out;
    for (auto& [provider, settings] : _providerVsSettings) {
        if (!providerId.empty() && settings->Id() != providerId) continue;
        float priority = rewarded ? settings->rewardedPriority : settings->interstitialPriority;
        // Weights at or below zero stay out, so the random choice sums positive numbers. `out` and
        // `weights` grow together and must keep matching indexes.
        if (priority <= 0) continue;
        if (needAvailable && !(rewarded ? provider->IsRewardedAvailable() : provider->IsInterstitialAvailable()))
            continue;
        out.push_back(provider.get());
        if (weights) weights->push_back(priority);
    }
    return out;
}

bool AdsManager::IsRewardedAvailable(const std::string& providerId) {
    return !Candidates(providerId, true, true, nullptr).empty();
}

bool AdsManager::IsInterstitialAvailable(const std::string& providerId) {
    return !Candidates(providerId, false, true, nullptr).empty();
}

void AdsManager::ShowInterstitial(const std::string& providerId) {
    std::vector<float> weights;
    auto candidates = Candidates(providerId, false, true, &weights);
    if (candidates.empty()) return;
    GetRandomWithPriority(candidates, weights)->ShowInterstitial();
}

void AdsManager::ShowRewarded(std::function<void(bool)> onComplete, const std::string& providerId) {
    std::vector<float> weights;
    auto candidates = Candidates(providerId, true, true, &weights);
    if (candidates.empty()) {
        if (onComplete) onComplete(false);
        return;
    }
    GetRandomWithPriority(candidates, weights)->ShowRewarded(std::move(onComplete));
}

void AdsManager::ShowOrPassInterstitialIfCan(bool& showing) {
    // A first count drawn and at once stepped down is one write, as any one event is.
    platform::PreferenceStore::Batch pass(platform::Prefs::Store());
    showing = false;
    if (!EnableAds()) return;
    // With a countdown of 2, two calls lower it to 1 and 0 and the third shows an ad. If none is
    // ready at 0, the countdown stays there and the next call tries again.
    if (AdsPassLeftCount() <= 0 && IsInterstitialAvailable()) {
        ShowAdsIfPassedIfCan();
        showing = true;
        return;
    }
    PassInterstitialIfCan();
}

void AdsManager::PassInterstitialIfCan() {
    if (!EnableAds()) return;
    PrefManager::SetInt(ADS_PASS_LEFT_COUNT_KEY, std::max(0, AdsPassLeftCount() - 1));
}

void AdsManager::ShowAdsIfPassedIfCan() {
    if (!EnableAds() || AdsPassLeftCount() > 0 || !IsInterstitialAvailable()) return;
    ShowInterstitial();
    SetForNextAds();
}

void AdsManager::SetForNextAds() {
    auto settings = AdsSettings::Default();
    if (!settings) return;
    auto range = settings->MinAndMaxGameOversBetweenInterstitialAds();
    // The ends may come in either order: {4, 2} and {2, 4} both draw 2, 3 or 4, as high + 1 is
    // passed to include high.
    int low = std::min(range.x, range.y), high = std::max(range.x, range.y);
    PrefManager::SetInt(ADS_PASS_LEFT_COUNT_KEY, platform::Random::Range(low, high + 1));
}

int AdsManager::AdsPassLeftCount() {
    // The first read draws a countdown, so even the first ad is paced. Without settings nothing is
    // stored and 0 is returned.
    if (!PrefManager::HasKey(ADS_PASS_LEFT_COUNT_KEY)) SetForNextAds();
    return PrefManager::GetInt(ADS_PASS_LEFT_COUNT_KEY, 0);
}

} // namespace Tovak::Ads
