/*
 * Decides whether ads may be requested, from a status held by the engine and an answer held in the
 * preference store. Update works out the status, the form asks the player if needed, and the
 * answer is written back before anyone waiting is told. The status is Unknown until Update has
 * succeeded, so it has to run before the form can be found to be required.
 */
#include "platform/ads_sdk/Consent.h"

#include "platform/Engine.h"
#include "platform/Prefab.h"
#include "platform/PreferenceStore.h"
#include "platform/ads_sdk/AdNetwork.h"
#include "platform/ads_sdk/ConsentDialog.h"

namespace platform::ads {

namespace {

struct ConsentState {
    ConsentStatus status = ConsentStatus::Unknown;
    bool formPending = false;
    std::vector<ConsentCallback> waiting;
};

ConsentState& State() { return Engine::Current().Service<ConsentState>(); }

bool HasAnswer() { return Prefs::Store().HasKey(ConsentInformation::ANSWER_KEY); }
// A missing answer reads as 0, the same as a refusal, so callers check HasAnswer as well.
bool Consented() { return Prefs::Store().GetInt(ConsentInformation::ANSWER_KEY, 0) == 1; }

void Report(ConsentCallback callback, std::optional<FormError> error) {
    AdNetwork::Post(0, [callback = std::move(callback), error = std::move(error)] {
        if (callback) callback(error);
    });
}

} // namespace

void ConsentInformation::Update(const ConsentRequestParameters& parameters, ConsentCallback callback) {
    DebugGeography geography = parameters.consentDebugSettings.debugGeography;
    AdNetwork::Post(AdNetwork::Settings().consentSeconds, [geography, callback = std::move(callback)] {
        const auto& settings = AdNetwork::Settings();
        // A failed update leaves the earlier status as it was.
        if (!settings.consentInfoError.empty()) {
            if (callback) callback(FormError{1, settings.consentInfoError});
            return;
        }
        // A debug geography overrides the settings: OutsideConsentRegion gives false even when
        // consentRequired is true.
        bool required = geography == DebugGeography::InsideConsentRegion ||
                        (geography == DebugGeography::Disabled && settings.consentRequired);
        auto& state = State();
        // Obtained means only that the player answered, and covers a refusal too; CanRequestAds
        // therefore looks at the stored answer first.
        if (HasAnswer()) state.status = ConsentStatus::Obtained;
        else state.status = required ? ConsentStatus::Required : ConsentStatus::NotRequired;
        if (callback) callback(std::nullopt);
    });
}

ConsentStatus ConsentInformation::Status() { return State().status; }

bool ConsentInformation::CanRequestAds() {
    // A stored answer counts even before Update has run. Without one, Unknown and Required both
    // hold ads back.
    if (HasAnswer()) return Consented();
    return State().status == ConsentStatus::NotRequired;
}

bool ConsentInformation::Refused() { return HasAnswer() && !Consented(); }

void ConsentInformation::Reset() {
    Prefs::Store().DeleteKey(ANSWER_KEY);
    State().status = ConsentStatus::Unknown;
}

void ConsentForm::LoadAndShowConsentFormIfRequired(ConsentCallback callback) {
    // Unknown also lands here, so calling this before Update reports no error and shows no form.
    if (State().status != ConsentStatus::Required) return Report(std::move(callback), std::nullopt);
    ShowPrivacyOptionsForm(std::move(callback));
}

void ConsentForm::ShowPrivacyOptionsForm(ConsentCallback callback) {
    auto& state = State();
    const auto& settings = AdNetwork::Settings();
    if (!settings.consentFormError.empty()) return Report(std::move(callback), FormError{2, settings.consentFormError});
    // A second request while the form is up waits for the same answer.
    state.waiting.push_back(std::move(callback));
    // Only the first request builds a dialog; the rest are answered from the waiting list.
    if (state.formPending) return;
    state.formPending = true;
    AdNetwork::Post(settings.consentSeconds, [] {
        GameObject* go = Instantiate(ConsentDialogPrefab());
        auto* dialog = go ? go->GetComponent<ConsentDialog>() : nullptr;
        auto finish = [](std::optional<FormError> error) {
            auto& s = State();
            // Cleared before the reports go out, so a callback may open the form again.
            s.formPending = false;
            auto waiting = std::move(s.waiting);
            s.waiting.clear();
            for (auto& cb : waiting) Report(std::move(cb), error);
        };
        if (!dialog) return finish(FormError{3, "The consent form could not be built."});
        dialog->SetOnAnswer([finish](bool consented) {
            // Stored before finish, so the waiting callbacks already see the new answer in
            // CanRequestAds.
            Prefs::Store().SetInt(ConsentInformation::ANSWER_KEY, consented ? 1 : 0);
            State().status = ConsentStatus::Obtained;
            finish(std::nullopt);
        });
    });
}

} // namespace platform::ads
