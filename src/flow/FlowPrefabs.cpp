#include "flow/FlowPrefabs.h"

#include <string>
#include <vector>

#include "flow/LoadingPanel.h"
#include "flow/PopUpPanel.h"
#include "flow/RatingPopUp.h"
#include "flow/SharedUIManager.h"
#include "flow/ToastEffect.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/media/Animator.h"
#include "platform/media/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace Game {

using namespace platform;

namespace {

const Color INK{0.12f, 0.14f, 0.2f, 1};
const Color CARD{0.98f, 0.97f, 0.94f, 1};
const Color BUTTON{0.26f, 0.52f, 0.85f, 1};

// A full-screen panel object, hidden, fading (and optionally growing) in and out.
GameObject* PanelObject(const std::string& name, GameObject* parent, float hiddenScale) {
    auto* go = GameObject::Create(name, parent, false);
    go->Transform()->Stretch();
    go->AddComponent<CanvasGroup>();
    ShowHideOptions options;
    options.scale = hiddenScale < 1;
    options.hiddenScale = hiddenScale;
    go->AddComponent<Animator>(AnimatorController::ShowHide(options));
    return go;
}

Image* Box(GameObject* parent, const std::string& name, Vector2 size, Vector2 position, Color color, float radius = 0) {
    auto* go = GameObject::Create(name, parent);
    go->Transform()->Place({0.5f, 0.5f}, size, position);
    auto* image = go->AddComponent<Image>();
    image->SetColor(color);
    if (radius > 0) image->SetRoundedRectangle(radius);
    return image;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, float fontSize, Vector2 size,
            Vector2 position, Color color = INK) {
    auto* go = GameObject::Create(name, parent);
    go->Transform()->Place({0.5f, 0.5f}, size, position);
    auto* label = go->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    return label;
}

Button* CaptionButton(GameObject* parent, const std::string& caption, Vector2 size, Vector2 position = {}) {
    Image* image = Box(parent, caption, size, position, BUTTON, 28);
    auto* button = image->GetGameObject()->AddComponent<Button>();
    Label(image->GetGameObject(), "Text", caption, 52, size, {0, 0}, Color::White());
    return button;
}

// Takes every press, so nothing behind a panel can be touched while it is up.
void Backdrop(GameObject* panel, Color color) {
    auto* image = panel->AddComponent<Image>();
    image->SetColor(color);
}

} // namespace

Prefab PopUpPanelPrefab() {
    return [](GameObject* parent) {
        GameObject* root = PanelObject("PopUpPanel", parent, 0.9f);
        Backdrop(root, {0, 0, 0, 0.55f});
        GameObject* card = Box(root, "Window", {920, 760}, {0, 0}, CARD, 40)->GetGameObject();
        Text* title = Label(card, "Title", "", 64, {840, 120}, {0, 270});
        title->SetBold(true);
        Text* message = Label(card, "Message", "", 44, {840, 330}, {0, 40});
        auto* row = GameObject::Create("Buttons", card);
        row->Transform()->Place({0.5f, 0.5f}, {840, 150}, {0, -270});
        auto* layout = row->AddComponent<LayoutGroup>(LayoutAxis::Horizontal);
        layout->SetSpacing(40);
        layout->SetChildAlignment(TextAnchor::MiddleCenter);
        std::vector<Button*> buttons;
        for (int i = 1; i <= 3; ++i) {
            Button* button = CaptionButton(row, "Button " + std::to_string(i), {250, 140});
            button->GetGameObject()->SetActive(false);
            buttons.push_back(button);
        }
        root->AddComponent<PopUpPanel>()->SetWidgets(title, message, buttons);
        return root;
    };
}

Prefab LoadingPanelPrefab() {
    return [](GameObject* parent) {
        GameObject* root = PanelObject("LoadingPanel", parent, 1);
        Backdrop(root, {0.1f, 0.12f, 0.18f, 1});
        Label(root, "Caption", "Loading...", 72, {900, 140}, {0, 0}, Color::White());
        root->AddComponent<LoadingPanel>();
        return root;
    };
}

Prefab RatingPopUpPrefab() {
    return [](GameObject* parent) {
        GameObject* root = PanelObject("RatingPopUp", parent, 0.9f);
        Backdrop(root, {0, 0, 0, 0.55f});
        GameObject* card = Box(root, "Window", {920, 600}, {0, 0}, CARD, 40)->GetGameObject();
        Label(card, "Message", "Enjoying the game? Please rate it!", 52, {840, 240}, {0, 90});
        auto* panel = root->AddComponent<RatingPopUp>();
        CaptionButton(card, "Later", {300, 140}, {0, -190})->OnClick().Subscribe([panel] {
            if (panel->Showing()) panel->Exit();
        });
        return root;
    };
}

Prefab ToastPrefab() {
    return [](GameObject* parent) {
        auto* root = GameObject::Create("Toast", parent);
        root->Transform()->Place({0.5f, 0.5f}, {860, 120});
        root->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
        auto* background = root->AddComponent<Image>();
        background->SetColor({1, 1, 1, 0.92f});
        background->SetRoundedRectangle(40);
        background->SetRaycastTarget(false);
        Text* text = Label(root, "Text", "", 46, {820, 110}, {0, 0});
        auto* toast = root->AddComponent<ToastEffect>();
        toast->SetLabel(text);
        toast->SetLifetime(2);
        return root;
    };
}

Prefab SharedUIManagerPrefab() {
    return [](GameObject* parent) {
        auto* root = GameObject::Create("SharedUI", parent);
        root->AddComponent<Canvas>()->SetSortOrder(SHARED_UI_SORT_ORDER);
        // Later siblings draw on top: the loading panel covers even a pop-up.
        GameObject* popUp = Instantiate(PopUpPanelPrefab(), root);
        GameObject* rating = Instantiate(RatingPopUpPrefab(), root);
        GameObject* loading = Instantiate(LoadingPanelPrefab(), root);
        root->AddComponent<SharedUIManager>()->SetPanels(loading->GetComponent<LoadingPanel>(),
                                                          popUp->GetComponent<PopUpPanel>(),
                                                          rating->GetComponent<RatingPopUp>());
        return root;
    };
}

} // namespace Game
