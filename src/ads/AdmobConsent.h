#pragma once
// The consent steps the game takes before it asks the ad network for ads:
// update the consent information, then show the consent form when an answer
// is still needed. Each step completes later, on the frame loop, with either
// success or the failure's message.
#include <functional>
#include <optional>
#include <string>

namespace Tovak::Ads {

class AdmobConsent {
public:
    // none: succeeded; otherwise the failure's message.
    using Completion = std::function<void(const std::optional<std::string>& failure)>;

    static void GatherConsent(bool debug, Completion completed);
    static void LoadAndShowConsentIfRequired(Completion completed);
    static bool CanRequestAds();
    // The player answered "Do not consent", so no ad is loaded or shown.
    static bool PlayerRefused();
    // Shows the consent form again so the player can change the answer.
    static void ReviewConsent(Completion completed);
};

} // namespace Tovak::Ads
