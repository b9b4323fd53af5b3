#include "tutorial/TutorialPrefabs.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/media/Animator.h"
#include "platform/media/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"
#include "tutorial/PointerHighlightPanel.h"
#include "tutorial/TutorialCompletePanel.h"
#include "tutorial/TutorialPanel.h"

namespace Game::Tutorial {

using namespace platform;

namespace {

const Color INK{0.12f, 0.14f, 0.2f, 1};
const Color CARD{0.98f, 0.97f, 0.94f, 1};
const Color BUTTON{0.26f, 0.52f, 0.85f, 1};
const Color QUIET_BUTTON{0.55f, 0.58f, 0.66f, 1};
const Color RIPPLE{0.26f, 0.52f, 0.85f, 1};

// The hand sprite is 160 x 200; the fingertip sits at (0.38, 0.96) of it, and
// the pivot a little inside the tip so the finger covers what it points at.
constexpr Vector2 HAND_SIZE{128, 160};
constexpr Vector2 HAND_PIVOT{0.38f, 0.9f};
constexpr float RIPPLE_SIZE = 110;

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

void SetRipple(GameObject& hand, float scale, float alpha) {
    if (auto* ripple = hand.FindChild("Ripple")) {
        ripple->Transform()->SetLocalScale(scale);
        if (auto* image = ripple->GetComponent<Image>()) image->SetAlpha(alpha);
    }
}

void SetHandAlpha(GameObject& hand, float alpha) {
    if (auto* image = hand.FindChild("Image"))
        if (auto* graphic = image->GetComponent<Image>()) graphic->SetAlpha(alpha);
}

// A press and release of the finger in the first half, with a ripple
// spreading from the fingertip.
void ClickPose(GameObject& hand, float t) {
    float scale = 1;
    if (t < 0.2f) scale = 1 - 0.14f * (t / 0.2f);
    else if (t < 0.45f) scale = 0.86f + 0.14f * ((t - 0.2f) / 0.25f);
    hand.Transform()->SetLocalScale(scale);
    SetHandAlpha(hand, 1);
    const float u = Clamp01((t - 0.15f) / 0.6f);
    SetRipple(hand, 0.4f + u, (t < 0.15f || t > 0.75f) ? 0 : 0.45f * (1 - u));
}

// Pressed down while it travels; the drag hint fades the image itself.
void DragPose(GameObject& hand, float) {
    hand.Transform()->SetLocalScale(0.9f);
    SetRipple(hand, 1, 0);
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

Button* CaptionButton(GameObject* parent, const std::string& caption, Vector2 size, Vector2 position, Color color) {
    Image* image = Box(parent, caption, size, position, color, 28);
    auto* button = image->GetGameObject()->AddComponent<Button>();
    Label(image->GetGameObject(), "Text", caption, 50, size, {0, 0}, Color::White());
    return button;
}

} // namespace

std::shared_ptr<AnimatorController> TutorialPrefabs::HandAnimator() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(PointerHighlightPanel::CLICK_STATE, 0.9f, true, ClickPose);
    controller->AddState(PointerHighlightPanel::DRAG_STATE, 1, true, DragPose);
    return controller;
}

Prefab TutorialPrefabs::PointerHighlightPrefab() {
    return [](GameObject* parent) {
        auto* root = GameObject::Create("PointerHighlight", parent);
        root->Transform()->Stretch();
        // Whatever the hand points at must stay touchable through it.
        root->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);

        auto* hand = GameObject::Create("Hand", root, false);
        hand->Transform()->Place({0.5f, 0.5f}, HAND_SIZE, {0, 0}, HAND_PIVOT);
        hand->AddComponent<Animator>(HandAnimator());

        auto* ripple = GameObject::Create("Ripple", hand);
        ripple->Transform()->Place(HAND_PIVOT, {RIPPLE_SIZE, RIPPLE_SIZE});
        auto* rippleImage = ripple->AddComponent<Image>();
        rippleImage->SetColor({RIPPLE.r, RIPPLE.g, RIPPLE.b, 0});
        rippleImage->SetRoundedRectangle(RIPPLE_SIZE / 2);
        rippleImage->SetRaycastTarget(false);

        auto* imageObject = GameObject::Create("Image", hand);
        imageObject->Transform()->Stretch();
        auto* image = imageObject->AddComponent<Image>();
        image->SetSprite(HAND_SPRITE);
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);

        auto* panel = root->AddComponent<PointerHighlightPanel>();
        panel->SetHandEffect(hand);
        panel->SetHandImage(image);
        return root;
    };
}

Prefab TutorialPrefabs::TutorialPanelPrefab() {
    return [](GameObject* parent) {
        auto* root = GameObject::Create("TutorialPanel", parent);
        root->Transform()->Stretch();
        Text* title = Label(root, "Title", "", 72, {1000, 120}, {0, 800});
        title->SetBold(true);
        Text* message = Label(root, "Message", "", 46, {960, 200}, {0, 640});
        auto* panel = root->AddComponent<Game::Tutorial::TutorialPanel>();
        panel->SetTexts(title, message);
        panel->SetCurrentShowState(ShowState::Show);
        Ref<Game::Tutorial::TutorialPanel> ref(panel);
        CaptionButton(root, SKIP_BUTTON, {440, 120}, {0, -820}, QUIET_BUTTON)->OnClick().Subscribe([ref] {
            if (ref) ref->OnClickSkip();
        });
        return root;
    };
}

Prefab TutorialPrefabs::CompletePanelPrefab() {
    return [](GameObject* parent) {
        auto* root = GameObject::Create("TutorialCompletePanel", parent, false);
        root->Transform()->Stretch();
        root->AddComponent<CanvasGroup>();
        ShowHideOptions options;
        options.hiddenScale = 0.9f;
        root->AddComponent<Animator>(AnimatorController::ShowHide(options));
        // The backdrop takes every press, so the board is left alone now.
        root->AddComponent<Image>()->SetColor({0, 0, 0, 0.55f});

        GameObject* card = Box(root, "Window", {920, 720}, {0, 0}, CARD, 40)->GetGameObject();
        Text* title = Label(card, "Title", "Well done!", 72, {840, 120}, {0, 240});
        title->SetBold(true);
        Label(card, "Message", "You can tap and drag numbers now. Make every sum right to finish a level!", 46,
              {820, 240}, {0, 40});
        auto* panel = root->AddComponent<TutorialCompletePanel>();
        Ref<TutorialCompletePanel> ref(panel);
        CaptionButton(card, RESTART_BUTTON, {340, 140}, {-200, -230}, QUIET_BUTTON)->OnClick().Subscribe([ref] {
            if (ref) ref->OnClickRestart();
        });
        CaptionButton(card, CONTINUE_BUTTON, {340, 140}, {200, -230}, BUTTON)->OnClick().Subscribe([ref] {
            if (ref) ref->OnClickContinue();
        });
        return root;
    };
}

} // namespace Game::Tutorial
