#pragma once
// The simulated advertising network: a stand-in with the shape of a mobile ad
// SDK, so the game's ad code runs (and is tested) without one. It is made
// plain to the player that its ads and its consent form are stand-ins.
//
// Every callback it makes (initialised, load results, ad opened, reward
// earned, ad closed, show failed, consent answers) is delivered on the frame
// loop, never inside the call that asked for it, so game code can treat them
// like any other frame event. Its state lives with the running engine.
#include <functional>
#include <string>

#include "platform/ads_sdk/AdNetworkSettings.h"
#include "platform/ads_sdk/AdTypes.h"

namespace platform::ads {

class AdOverlay;
class ConsentDialog;

class AdNetwork {
public:
    using Callback = std::function<void()>;

    // Reports ready after the settings' initializeSeconds; later calls report
    // ready on the next frame.
    static void Initialize(Callback onReady);
    static bool IsInitialized();

    // The running copy of the settings, read from the asset on first use.
    static AdNetworkSettings& Settings();
    static void SetSettings(const AdNetworkSettings& settings);

    // Runs `callback` on the frame loop `seconds` of game time from now (on the
    // next frame for 0 or less). An exception it throws is logged by the loop.
    static void Post(float seconds, Callback callback);

    // How many loads of that format were asked for in this run.
    static int LoadRequests(AdFormat format);
    // The ad being shown, and the consent form being shown, or null.
    static AdOverlay* ShowingAd();
    static ConsentDialog* ShowingConsentForm();

    // Draws whether a load is filled, from the network's own random source so
    // the game's random sequence does not depend on ad traffic.
    static bool DrawFill();
    static void CountLoad(AdFormat format);
};

} // namespace platform::ads
