#pragma once
// The ads configuration, the data asset "AdsSettings":
//   {"_minAndMaxGameOversBetweenInterstitialAds": {"x": 2, "y": 4},
//    "_androidAdmobSetting": {"interstitialPriority": 1, "rewardedPriority": 1, "debug": false,
//                             "enable": true, "interstitialId": "...", "admobRewardedId": "..."},
//    "_iosAdmobSetting": {...}}
// Settings for a second network may follow in the asset; nothing reads them.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/AdsProviderSettings.h"
#include "platform/Types.h"

namespace Tovak::Ads {

class AdsSettings {
public:
    static constexpr const char* ASSET_NAME = "AdsSettings";
    static constexpr const char* MIN_AND_MAX_GAME_OVERS_BETWEEN_INTERSTITIAL_ADS_FIELD =
        "_minAndMaxGameOversBetweenInterstitialAds";
    static constexpr const char* ANDROID_ADMOB_SETTING_FIELD = "_androidAdmobSetting";
    static constexpr const char* IOS_ADMOB_SETTING_FIELD = "_iosAdmobSetting";

    // Read from the asset on every call; none when it is missing (silently) or
    // malformed (after an error line naming the file and the JSON path).
    static std::shared_ptr<AdsSettings> Default();

    platform::Vector2Int MinAndMaxGameOversBetweenInterstitialAds() const { return _minAndMaxGameOversBetweenInterstitialAds; }
    const AdmobSetting& AndroidAdmobSetting() const { return _androidAdmobSetting; }
    const AdmobSetting& IosAdmobSetting() const { return _iosAdmobSetting; }

    platform::Vector2Int _minAndMaxGameOversBetweenInterstitialAds{2, 4};
    AdmobSetting _androidAdmobSetting;
    AdmobSetting _iosAdmobSetting;
};

void from_json(const nlohmann::json& j, AdsSettings& s);

} // namespace Tovak::Ads
