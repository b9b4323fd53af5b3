#include "platform/ads_sdk/ConsentDialog.h"

#include "platform/Engine.h"
#include "platform/ads_sdk/StandInWidgets.h"

namespace platform::ads {

void ConsentDialog::SetButtons(Button* consent, Button* refuse) {
    if (consent) consent->OnClick().Subscribe([this] { Answer(true); });
    if (refuse) refuse->OnClick().Subscribe([this] { Answer(false); });
}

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
        root->DontDestroyOnLoad();
        GameObject* card = widgets::Panel(root, "Card", {960, 900}, {0, 0}, {0.95f, 0.95f, 0.97f, 1})->GetGameObject();
        Color ink{0.1f, 0.1f, 0.15f, 1};
        widgets::Label(card, "Title", "Ads and your data", 64, {880, 110}, {0, 330}, ink);
        widgets::Label(card, "Message",
                       "This is the stand-in consent form of the game's simulated ad network.\n"
                       "May the game show you ads?\nYou are asked once; your answer is remembered.",
                       40, {880, 360}, {0, 90}, ink);
        Button* consent = widgets::CaptionButton(card, "Consent", {400, 140}, {-220, -300}, {0.2f, 0.6f, 0.3f, 1});
        Button* refuse = widgets::CaptionButton(card, "Do not consent", {400, 140}, {220, -300}, {0.5f, 0.5f, 0.55f, 1});
        root->AddComponent<ConsentDialog>()->SetButtons(consent, refuse);
        return root;
    };
}

} // namespace platform::ads
