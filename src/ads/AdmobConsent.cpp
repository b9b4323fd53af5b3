/*
 * Gathers consent in up to two steps: an update of the consent information, then the form if ads
 * still may not be requested. The answer is kept by the consent SDK, not here, so the query
 * methods ask it afresh on each call. An empty Completion is allowed throughout.
 */
#include "ads/AdmobConsent.h"

#include "platform/ads_sdk/Consent.h"

namespace Tovak::Ads {

using namespace platform::ads;

void AdmobConsent::GatherConsent(bool debug, Completion completed) {
    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.consentDebugSettings.debugGeography =
        debug ? DebugGeography::InsideConsentRegion : DebugGeography::Disabled;
    parameters.consentDebugSettings.testDeviceHashedIds = {};
    ConsentInformation::Update(parameters, [completed](const std::optional<FormError>& error) {
        if (error) {
            if (completed) completed(error->message);
            return;
        }
        // An answer that already permits ads ends the gathering here, without going on to the
        // form.
        if (CanRequestAds()) {
            if (completed) completed(std::nullopt);
            return;
        }
        LoadAndShowConsentIfRequired(completed);
    });
}

// An empty failure says the form step ended without error, not that the player agreed. Callers
// must ask CanRequestAds afterwards, as AdmobAdsProvider::Init does.
void AdmobConsent::LoadAndShowConsentIfRequired(Completion completed) {
    ConsentForm::LoadAndShowConsentFormIfRequired([completed](const std::optional<FormError>& error) {
        if (!completed) return;
        if (error) completed(error->message);
        else completed(std::nullopt);
    });
}

bool AdmobConsent::CanRequestAds() { return ConsentInformation::CanRequestAds(); }

bool AdmobConsent::PlayerRefused() { return ConsentInformation::Refused(); }

void AdmobConsent::ReviewConsent(Completion completed) {
    ConsentForm::ShowPrivacyOptionsForm([completed](const std::optional<FormError>& error) {
        if (!completed) return;
        if (error) completed(error->message);
        else completed(std::nullopt);
    });
}

} // namespace Tovak::Ads
