#pragma once
// A loaded full-screen ad of the simulated network. Showing it covers the
// whole screen with an overlay (AdOverlay) until the player closes it; the
// ad reports through its events, each raised on the frame loop:
// Opened when the overlay appears, Closed when it is closed, FailedToShow
// instead of both when it cannot be shown (already shown once, another ad on
// screen, or the settings say shows fail).
#include <functional>
#include <memory>
#include <string>

#include "platform/Event.h"
#include "platform/ads_sdk/AdTypes.h"

namespace platform::ads {

class AdOverlay;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdFormat Format() const { return _format; }
    const std::string& AdUnitId() const { return _adUnitId; }
    bool WasShown() const { return _shown; }

    Event<> Opened;
    Event<> Closed;
    Event<const AdError&> FailedToShow;

protected:
    FullScreenAd(AdFormat format, std::string adUnitId) : _format(format), _adUnitId(std::move(adUnitId)) {}

    // Puts the overlay up with a countdown of `seconds`; onCountdownEnded runs
    // once if the countdown ends before the player closes the ad.
    void Present(float seconds, std::function<void()> onCountdownEnded);

    // Delivers a load result on the frame loop after the settings' load time:
    // exactly one of a new ad or an error.
    template <typename Ad>
    static void LoadLater(AdFormat format, const std::string& adUnitId,
                          std::function<void(std::shared_ptr<Ad>, const AdError*)> callback);

private:
    friend class AdOverlay;
    void OnOverlayClosed();

    AdFormat _format;
    std::string _adUnitId;
    bool _shown = false;
};

} // namespace platform::ads

#include "platform/ads_sdk/AdNetwork.h"

namespace platform::ads {

template <typename Ad>
void FullScreenAd::LoadLater(AdFormat format, const std::string& adUnitId,
                             std::function<void(std::shared_ptr<Ad>, const AdError*)> callback) {
    AdNetwork::CountLoad(format);
    AdNetwork::Post(AdNetwork::Settings().loadSeconds, [adUnitId, callback = std::move(callback)] {
        if (!callback) return;
        AdError error;
        if (!AdNetwork::IsInitialized()) {
            error = {AD_ERROR_NOT_READY, "The ad network is not initialised."};
        } else if (adUnitId.empty()) {
            error = {AD_ERROR_INVALID_REQUEST, "The ad unit id is empty."};
        } else if (AdNetwork::DrawFill()) {
            callback(std::shared_ptr<Ad>(new Ad(adUnitId)), nullptr);
            return;
        } else {
            error = {AD_ERROR_NO_FILL, AdNetwork::Settings().failureMessage};
        }
        callback(nullptr, &error);
    });
}

} // namespace platform::ads
