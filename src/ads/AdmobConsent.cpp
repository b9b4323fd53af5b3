/*
 * Wraps the ad SDK's consent calls so that each ends in one Completion: empty on success, the
 * failure's message otherwise. GatherConsent refreshes the consent information and, when ads still
 * may not be requested, goes on to LoadAndShowConsentIfRequired with the same completion. Both
 * ways of showing the form dress it in the current theme first. An empty Completion is accepted
 * throughout.
 */
#include "ads/AdmobConsent.h"

#include "platform/ads_sdk/Consent.h"
#include "platform/ads_sdk/ConsentDialog.h"
#include "presets/PresetValue.h"

namespace Tovak::Ads {

using namespace platform::ads;

namespace {
// The form wears the game's colours, so it follows the player's theme.
void DressForm() {
    // Starts from a default Look, whose own colours serve as the fallbacks below.
    ConsentDialog::Look look;
    auto colour = [](const char* key, platform::Color fallback) {
        return Tovak::Presets::PresetValue<platform::Color>(key, fallback).Value();
    };
    look.card = colour("UI_CARD", look.card);
    look.ink = colour("UI_INK", look.ink);
    look.softInk = colour("UI_INK_SOFT", look.softInk);
    look.consent = colour("UI_BUTTON_PRIMARY", look.consent);
    // On a dark card the quieter answer takes the theme's dark button.
    if (0.2126f * look.card.r + 0.7152f * look.card.g + 0.0722f * look.card.b < 0.5f)
        look.refuse = colour("UI_BUTTON_DARK", look.refuse);
    ConsentDialog::SetLook(look);
}
} // namespace

void AdmobConsent::GatherConsent(bool debug, Completion completed) {
    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.consentDebugSettings.debugGeography =
        debug ? DebugGeography::InsideConsentRegion : DebugGeography::Disabled;
    parameters.consentDebugSettings.testDeviceHashedIds = {};
    // A failed update ends the gathering with its message, and no form is shown.
    ConsentInformation::Update(parameters, [completed](const std::optional<FormError>& error) {
        if (error) {
            if (completed) completed(error->message);
            return;
        }
        if (CanRequestAds()) {
            if (completed) completed(std::nullopt);
            return;
        }
        LoadAndShowConsentIfRequired(completed);
    });
}

void AdmobConsent::LoadAndShowConsentIfRequired(Completion completed) {
    DressForm();
    ConsentForm::LoadAndShowConsentFormIfRequired([completed](const std::optional<FormError>& error) {
        if (!completed) return;
        if (error) completed(error->message);
        else completed(std::nullopt);
    });
}

bool AdmobConsent::CanRequestAds() { return ConsentInformation::CanRequestAds(); }

bool AdmobConsent::PlayerRefused() { return ConsentInformation::Refused(); }

// No update runs first, unlike in GatherConsent. Success means the form reported no error, not
// that the player consented; CanRequestAds and PlayerRefused give the answer.
void AdmobConsent::ReviewConsent(Completion completed) {
    DressForm();
    ConsentForm::ShowPrivacyOptionsForm([completed](const std::optional<FormError>& error) {
        if (!completed) return;
        if (error) completed(error->message);
        else completed(std::nullopt);
    });
}

} // namespace Tovak::Ads
