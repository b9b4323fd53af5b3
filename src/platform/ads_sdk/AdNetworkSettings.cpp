/*
 * Reads the ad network settings from a JSON asset on top of the struct's defaults. Load ends in a
 * usable object whether the asset is missing, malformed or only partly filled in.
 */
#include "platform/ads_sdk/AdNetworkSettings.h"

#include "platform/Assets.h"
#include "platform/Log.h"

namespace platform::ads {

namespace {
template <typename T>
void Read(const nlohmann::json& j, const char* key, T& field) {
    // A missing or null key leaves the default in place; a value of the wrong type throws, which
    // Load catches.
    if (auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(field);
}
} // namespace

void from_json(const nlohmann::json& j, AdNetworkSettings& s) {
    // Without this check an array would find none of the keys and pass for a valid file of
    // defaults, with no warning.
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "the ad network settings must be an object", &j);
    Read(j, "initializeSeconds", s.initializeSeconds);
    Read(j, "loadSeconds", s.loadSeconds);
    Read(j, "fillRate", s.fillRate);
    Read(j, "failureMessage", s.failureMessage);
    Read(j, "failToShow", s.failToShow);
    Read(j, "showFailureMessage", s.showFailureMessage);
    Read(j, "interstitialSeconds", s.interstitialSeconds);
    Read(j, "rewardedSeconds", s.rewardedSeconds);
    Read(j, "closeWhenDone", s.closeWhenDone);
    Read(j, "rewardType", s.rewardType);
    Read(j, "rewardAmount", s.rewardAmount);
    Read(j, "consentRequired", s.consentRequired);
    Read(j, "consentSeconds", s.consentSeconds);
    Read(j, "consentInfoError", s.consentInfoError);
    Read(j, "consentFormError", s.consentFormError);
    Read(j, "seed", s.seed);
}

AdNetworkSettings AdNetworkSettings::Load(const std::string& name) {
    AdNetworkSettings settings;
    auto json = Assets::LoadJson(name, MissingAsset::Silent);
    if (!json) {
        Log::Warning(Assets::PathOf(name).string() + ": no readable ad network settings; using the defaults");
        return settings;
    }
    try {
        json->get_to(settings);
    } catch (const std::exception& e) {
        Assets::ReportBadAsset(name, e.what());
        Log::Warning(Assets::PathOf(name).string() + ": using the default ad network settings");
        // A fresh object, because the failed read may have filled some fields already: with a good
        // loadSeconds and a text fillRate, loadSeconds would keep the asset's value.
        return AdNetworkSettings{};
    }
    return settings;
}

} // namespace platform::ads
