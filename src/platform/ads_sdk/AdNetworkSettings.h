#pragma once
// How the simulated ad network behaves: the data asset "AdsNetwork"
// (data/AdsNetwork.json). Every field is optional; a missing asset gives these
// defaults. Tests change the running copy through AdNetwork::Settings().
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace platform::ads {

struct AdNetworkSettings {
    static constexpr const char* ASSET_NAME = "AdsNetwork";

    float initializeSeconds = 0.2f;  // until Initialize reports ready
    float loadSeconds = 1.0f;        // until a load reports its ad or error
    float fillRate = 1.0f;           // chance in [0, 1] that a load gets an ad
    std::string failureMessage = "No fill.";
    bool failToShow = false;  // every show fails (tests of the failure path)
    std::string showFailureMessage = "The ad could not be shown.";
    float interstitialSeconds = 5;  // the countdown shown on an interstitial
    float rewardedSeconds = 10;     // watching this long earns the reward
    bool closeWhenDone = false;     // close the ad by itself when its countdown ends
    std::string rewardType = "reward";
    double rewardAmount = 1;
    bool consentRequired = true;       // the player is in a region that asks for consent
    float consentSeconds = 0.1f;       // until consent information and the form answer
    std::string consentInfoError;      // non-empty: updating consent information fails with it
    std::string consentFormError;      // non-empty: the consent form fails with it
    std::uint32_t seed = 1;            // of the network's own fill draws

    // The asset, or the defaults (with a warning naming the file) when it is
    // missing or malformed.
    static AdNetworkSettings Load(const std::string& name = ASSET_NAME);
};

void from_json(const nlohmann::json& j, AdNetworkSettings& s);

} // namespace platform::ads
