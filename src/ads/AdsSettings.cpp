/*
 * Turns the settings asset into objects, field by field, over the defaults the classes declare.
 * The nested provider blocks go through the same Read helper, so an error at any depth surfaces as
 * one exception in Default.
 */
#include "ads/AdsSettings.h"

#include "platform/Assets.h"

namespace Tovak::Ads {

namespace {
// An absent or null key leaves the field at its default, while a value of the wrong type throws.
template <typename T>
void Read(const nlohmann::json& j, const char* key, T& field) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(field);
}
} // namespace

void from_json(const nlohmann::json& j, AdmobSetting& s) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "provider settings must be an object", &j);
    Read(j, "interstitialPriority", s.interstitialPriority);
    Read(j, "rewardedPriority", s.rewardedPriority);
    Read(j, "debug", s.debug);
    Read(j, "enable", s.enable);
    Read(j, "interstitialId", s.interstitialId);
    Read(j, "admobRewardedId", s.admobRewardedId);
}

void from_json(const nlohmann::json& j, AdsSettings& s) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "the ads settings must be an object", &j);
    Read(j, AdsSettings::MIN_AND_MAX_GAME_OVERS_BETWEEN_INTERSTITIAL_ADS_FIELD, s._minAndMaxGameOversBetweenInterstitialAds);
    Read(j, AdsSettings::ANDROID_ADMOB_SETTING_FIELD, s._androidAdmobSetting);
    Read(j, AdsSettings::IOS_ADMOB_SETTING_FIELD, s._iosAdmobSetting);
}

std::shared_ptr<AdsSettings> AdsSettings::Default() {
    auto json = platform::Assets::LoadJson(ASSET_NAME, platform::MissingAsset::Silent);
    if (!json) return nullptr;
    try {
        // A single bad field rejects the whole asset, so callers get complete settings or none,
        // never a half-filled object.
        return std::make_shared<AdsSettings>(json->get<AdsSettings>());
    } catch (const std::exception& e) {
        platform::Assets::ReportBadAsset(ASSET_NAME, e.what());
        return nullptr;
    }
}

} // namespace Tovak::Ads
