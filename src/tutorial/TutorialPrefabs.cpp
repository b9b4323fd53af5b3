#include "tutorial/TutorialPrefabs.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/media/Animator.h"
#include "platform/media/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"
#include "flow/Widgets.h"
#include "tutorial/PointerHighlightPanel.h"
#include "tutorial/TutorialCompletePanel.h"
#include "tutorial/TutorialPanel.h"

namespace Game::Tutorial {

using namespace platform;

namespace {

// The hand sprite is 160 x 200; the fingertip sits at (0.38, 0.96) of it, and
// the pivot a little inside the tip so the finger covers what it points at.
constexpr Vector2 HAND_SIZE{128, 160};
constexpr Vector2 HAND_PIVOT{0.38f, 0.9f};
constexpr float RIPPLE_SIZE = 110;
// Loop lengths of the hand's press and drag poses, in ValuePresets.
constexpr const char* HAND_CLICK_TIME = "HAND_CLICK_TIME";
constexpr const char* HAND_DRAG_TIME = "HAND_DRAG_TIME";

using W = Game::Widgets;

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

} // namespace

std::shared_ptr<AnimatorController> TutorialPrefabs::HandAnimator() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(PointerHighlightPanel::CLICK_STATE, W::ValueOf(HAND_CLICK_TIME), true, ClickPose);
    controller->AddState(PointerHighlightPanel::DRAG_STATE, W::ValueOf(HAND_DRAG_TIME), true, DragPose);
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
        const Color rippleColor = W::ColorOf(W::PRIMARY);
        rippleImage->SetColor({rippleColor.r, rippleColor.g, rippleColor.b, 0});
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
        Text* title = W::Label(root, "Title", "", W::FONT_HEADLINE, {1000, 120}, {0, 800});
        title->SetBold(true);
        Text* message = W::Label(root, "Message", "", W::FONT_BODY, {960, 200}, {0, 640}, W::INK_SOFT);
        auto* panel = root->AddComponent<Game::Tutorial::TutorialPanel>();
        panel->SetTexts(title, message);
        panel->SetCurrentShowState(ShowState::Show);
        Ref<Game::Tutorial::TutorialPanel> ref(panel);
        W::CaptionButton(root, SKIP_BUTTON, {440, 130}, {0, -810}, W::QUIET)->OnClick().Subscribe([ref] {
            if (ref) ref->OnClickSkip();
        });
        return root;
    };
}

Prefab TutorialPrefabs::CompletePanelPrefab() {
    return [](GameObject* parent) {
        // Only the shade fades: the card grows in opaque, so the board never
        // shows through its words. The shade is larger than the screen, so
        // while the panel grows it still reaches every edge.
        GameObject* root = W::Panel("TutorialCompletePanel", parent, 0.9f, W::PANEL_SHOW_TIME, W::PANEL_HIDE_TIME,
                                    [](GameObject& panel, float alpha) {
                                        if (auto* shade = panel.FindChild("Shade"))
                                            if (auto* group = shade->GetComponent<CanvasGroup>()) group->SetAlpha(alpha);
                                    });
        auto* shade = GameObject::Create("Shade", root);
        shade->Transform()->Place({0.5f, 0.5f}, {Canvas::WIDTH * 1.25f, Canvas::HEIGHT * 1.25f});
        shade->AddComponent<CanvasGroup>();
        // The shade takes every press, so the board is left alone now.
        W::Backdrop(shade);

        GameObject* card = W::Card(root, {920, 740});
        W::PresetLabel(card, "Title", "TUTORIAL_COMPLETE_TITLE", "Well done!", W::FONT_TITLE, {840, 120}, {0, 250})
            ->SetBold(true);
        W::PresetLabel(card, "Message", "TUTORIAL_COMPLETE_MESSAGE",
                       "You can tap and drag numbers now. Make every sum right to finish a level!", W::FONT_BODY,
                       {800, 260}, {0, 40}, W::INK_SOFT);
        auto* panel = root->AddComponent<TutorialCompletePanel>();
        Ref<TutorialCompletePanel> ref(panel);
        W::CaptionButton(card, RESTART_BUTTON, {340, 140}, {-195, -240}, W::QUIET)->OnClick().Subscribe([ref] {
            if (ref) ref->OnClickRestart();
        });
        W::CaptionButton(card, CONTINUE_BUTTON, {340, 140}, {195, -240}, W::PRIMARY)->OnClick().Subscribe([ref] {
            if (ref) ref->OnClickContinue();
        });
        return root;
    };
}

} // namespace Game::Tutorial
