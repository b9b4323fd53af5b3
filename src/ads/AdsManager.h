#pragma once
// Decides when ads are shown and hands the showing to the providers.
// Interstitials are paced: after one is shown, a random number of finished
// levels (drawn from the settings' range) passes without one. Rewarded ads
// are shown on request and report whether the reward was earned. Among the
// providers that have an ad ready, one is picked by weighted random choice.
//
// The manager lives for the whole run (the first instance wins and survives
// scene loads); Init runs when its object starts. Ads are off while the
// stored switch "ADS_DISABLED" reads true; that stops only the pacing of
// interstitials, never rewarded ads.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsProviderSettings.h"
#include "ads/IAdsManager.h"
#include "ads/IAdsProvider.h"
#include "ads/Singleton.h"
#include "platform/Random.h"

namespace Tovak::ObjectEssentials::Scriptable {
template <typename T>
class IValue;
}

namespace Tovak::Ads {

class AdsManager : public Singleton<AdsManager>, public IAdsManager {
public:
    static constexpr const char* ADS_PASS_LEFT_COUNT_KEY = "AdsPassLeftCount";
    static constexpr const char* ADS_DISABLED_KEY = "ADS_DISABLED";

    bool EnableAds();

    bool Initialized() const override { return _initialized; }
    void Init() override;

    void ShowOrPassInterstitialIfCan(bool& showing) override;
    void PassInterstitialIfCan() override;
    bool IsInterstitialAvailable(const std::string& providerId = {}) override;
    bool IsRewardedAvailable(const std::string& providerId = {}) override;
    void ShowInterstitial(const std::string& providerId = {}) override;
    void ShowRewarded(std::function<void(bool)> onComplete, const std::string& providerId = {}) override;

    void ShowAdsIfPassedIfCan();
    void SetForNextAds();

    // Adds a provider after those Init made (tests, a second network).
    // "Ad choices": shows the consent form again and tells every provider the
    // new answer; `done` runs once the form is answered (or failed to show).
    void ReviewAdChoices(std::function<void()> done = {});
    // No ad can be shown because the player answered "Do not consent".
    static bool AdsRefusedByPlayer();
    void AddProvider(std::shared_ptr<IAdsProvider> provider, std::shared_ptr<AdsProviderSettings> settings);
    std::size_t ProviderCount() const { return _providerVsSettings.size(); }

    // One of `items`, item i with chance probabilities[i] / the sum; the first
    // item when nothing else is picked. `items` must not be empty.
    template <typename T>
    static const T& GetRandomWithPriority(const std::vector<T>& items, const std::vector<float>& probabilities);

protected:
    void OnInit() override;
    void Start() override { Init(); }

private:
    int AdsPassLeftCount();
    using Entry = std::pair<std::shared_ptr<IAdsProvider>, std::shared_ptr<AdsProviderSettings>>;
    std::vector<IAdsProvider*> Candidates(const std::string& providerId, bool rewarded, bool needAvailable,
                                          std::vector<float>* weights);

    std::shared_ptr<ObjectEssentials::Scriptable::IValue<bool>> _adsDisabled;
    bool _initialized = false;
    std::vector<Entry> _providerVsSettings;
};

template <typename T>
const T& AdsManager::GetRandomWithPriority(const std::vector<T>& items, const std::vector<float>& probabilities) {
    float sum = 0;
    for (float p : probabilities) sum += p;
    float r = platform::Random::Range(0.0f, sum);
    float running = 0;
    for (std::size_t i = 0; i < items.size() && i < probabilities.size(); ++i) {
        running += probabilities[i];
        if (r <= running) return items[i];
    }
    return items.front();
}

} // namespace Tovak::Ads
