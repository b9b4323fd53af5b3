#pragma once
// A loaded interstitial of the simulated network: shown once, closed by the
// player (or by itself when the settings say so) after its countdown.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads_sdk/FullScreenAd.h"

namespace platform::ads {

class InterstitialAd : public FullScreenAd {
public:
    // `callback` gets the ad (error null) or the error (ad null), on the frame loop.
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, const AdError* error)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);

    void Show();

private:
    friend class FullScreenAd;
    explicit InterstitialAd(std::string adUnitId) : FullScreenAd(AdFormat::Interstitial, std::move(adUnitId)) {}
};

} // namespace platform::ads
