#pragma once
// The simulated network's consent service. Updating the consent information
// works out whether this player must be asked (from the debug geography, else
// from the settings' consentRequired) and what was answered before; the form
// is an in-game dialog ("Consent" / "Do not consent") shown only while an
// answer is required. The answer is kept in the preference store, so a player
// is asked once; only consent lets ads be requested.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::ads {

enum class DebugGeography { Disabled = 0, InsideConsentRegion = 1, OutsideConsentRegion = 2 };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings consentDebugSettings;
};

struct FormError {
    int errorCode = 0;
    std::string message;
};

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

using ConsentCallback = std::function<void(const std::optional<FormError>& error)>;

class ConsentInformation {
public:
    // The preference holding the player's answer: 1 consented, 0 refused.
    static constexpr const char* ANSWER_KEY = "AdNetworkConsent";

    // Reports on the frame loop: an error, or none once Status is known.
    static void Update(const ConsentRequestParameters& parameters, ConsentCallback callback);
    static ConsentStatus Status();
    // Ads may be requested: the player consented, or no consent is needed here.
    static bool CanRequestAds();
    // The player was asked and answered "Do not consent".
    static bool Refused();
    // Forgets the stored answer (a player who wants to be asked again).
    static void Reset();
};

class ConsentForm {
public:
    // While an answer is required, shows the consent dialog and reports once
    // it is answered; otherwise reports at once. Reports on the frame loop.
    static void LoadAndShowConsentFormIfRequired(ConsentCallback callback);
    // Shows the consent dialog again, whatever was answered before, so the
    // player can change the answer; reports once it is answered.
    static void ShowPrivacyOptionsForm(ConsentCallback callback);
};

} // namespace platform::ads
