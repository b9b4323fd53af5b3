#pragma once
// Settings of one ad provider, kept inside the "AdsSettings" asset: its weight
// among the providers for each kind of ad (0 or less: never used for it) and
// whether it writes progress messages to the debug log.
#include <string>

#include <nlohmann/json.hpp>

namespace Tovak::Ads {

class AdsProviderSettings {
public:
    virtual ~AdsProviderSettings() = default;
    virtual std::string Id() const = 0;

    float interstitialPriority = 1;
    float rewardedPriority = 1;
    bool debug = false;
};

// The settings of the game's one provider, built on the mobile ad network.
class AdmobSetting : public AdsProviderSettings {
public:
    static constexpr const char* ID = "ADMOB";
    std::string Id() const override { return ID; }

    bool enable = true;  // kept in the asset; the game does not consult it
    std::string interstitialId;
    std::string admobRewardedId;
};

void from_json(const nlohmann::json& j, AdmobSetting& s);

} // namespace Tovak::Ads
