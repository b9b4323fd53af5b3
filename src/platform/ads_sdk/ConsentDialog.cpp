/*
 * Builds the consent dialog and turns its first button press into a single yes or no. The colours
 * are held per engine and read when the prefab is instantiated, so `SetLook` has no effect on a
 * dialog already open. Whoever creates the dialog must call `SetOnAnswer` before a button is
 * pressed, or the dialog goes away with its answer unreported.
 */
#include "platform/ads_sdk/ConsentDialog.h"

#include "platform/Engine.h"
#include "platform/ads_sdk/SdkTexts.h"
#include "platform/ads_sdk/StandInWidgets.h"

namespace platform::ads {

namespace {
struct LookSlot {
    ConsentDialog::Look look;
};
} // namespace

void ConsentDialog::SetLook(const Look& look) { Engine::Current().Service<LookSlot>().look = look; }
ConsentDialog::Look ConsentDialog::CurrentLook() { return Engine::Current().Service<LookSlot>().look; }

void ConsentDialog::SetButtons(Button* consent, Button* refuse) {
    if (consent) consent->OnClick().Subscribe([this] { Answer(true); });
    if (refuse) refuse->OnClick().Subscribe([this] { Answer(false); });
}

// Only the first answer counts. The dialog is hidden and queued for destruction before the
// callback runs, so the callback finds it already off screen; moving the callback to a local keeps
// it alive during the call.
void ConsentDialog::Answer(bool consented) {
    if (_answered) return;
    _answered = true;
    GetGameObject()->SetActive(false);
    Engine::Current().Destroy(GetGameObject());
    if (auto onAnswer = std::move(_onAnswer)) onAnswer(consented);
}

Prefab ConsentDialogPrefab() {
    return [](GameObject* parent) {
        GameObject* root = widgets::TopCanvas("ConsentDialog", ConsentDialog::SORT_ORDER, parent);
        // A scene load would otherwise remove the dialog with no answer given, and the waiting
        // callback would never run.
        root->KeepAcrossSceneLoads();
        const ConsentDialog::Look look = ConsentDialog::CurrentLook();
        GameObject* card = widgets::Panel(root, "Card", {980, 800}, {0, 0}, look.card)->GetGameObject();
        const Color ink = look.ink;
        const Color softInk = look.softInk;
        widgets::Label(card, "Title", SdkTexts::Of("ADS_CONSENT_TITLE", "Ads and your data"), 68, {860, 110}, {0, 290},
                       ink)
            ->SetBold(true);
        widgets::Label(card, "Message",
                       SdkTexts::Of("ADS_CONSENT_MESSAGE",
                                    "Sumweave is free to play because it shows ads.\n"
                                    "May we use data from this device to choose the ads you see?\n"
                                    "You can change your answer at any time under More, Ad choices."),
                       42, {820, 340}, {0, 60}, softInk);
        Button* consent =
            widgets::CaptionButton(card, "Consent", {440, 140}, {-235, -260}, look.consent, "BUTTON_CONSENT");
        Button* refuse = widgets::CaptionButton(card, "Do not consent", {440, 140}, {235, -260}, look.refuse,
                                                "BUTTON_DO_NOT_CONSENT");
        root->AddComponent<ConsentDialog>()->SetButtons(consent, refuse);
        return root;
    };
}

} // namespace platform::ads
