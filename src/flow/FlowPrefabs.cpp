/*
 * Each function returns a lambda, so nothing is built until the template is instantiated with a
 * parent. The lambda then creates a root object, hangs the widgets beneath it, puts the
 * controlling component on the root and hands that component the widgets it has to drive.
 * SharedUIManagerPrefab builds on this: it instantiates the pop-up, rating and loading templates
 * under one canvas and reads each panel component back from the root it gets. The toast is built
 * the same way but is not part of that canvas.
 */
#include "flow/FlowPrefabs.h"

#include <string>
#include <vector>

#include "flow/LoadingPanel.h"
#include "flow/PopUpPanel.h"
#include "flow/RatingPopUp.h"
#include "flow/SharedUIManager.h"
#include "flow/ToastEffect.h"
#include "flow/Widgets.h"
#include "presets/TextPreset.h"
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

using W = Widgets;

} // namespace

// The three buttons are made once here and reused for every message. The component gets them as a
// list in the order 1, 2, 3, which is also their order in the row.
Prefab PopUpPanelPrefab() {
    return [](GameObject* parent) {
        GameObject* root = W::Panel("PopUpPanel", parent, 0.9f);
        W::Backdrop(root);
        // A long title ("All Levels Completed!") takes two lines rather than the card's edges.
        GameObject* card = W::Card(root, {920, 860});
        Text* title = W::Label(card, "Title", "", W::FONT_TITLE, {760, 180}, {0, 300});
        title->SetBold(true);
        Text* message = W::Label(card, "Message", "", W::FONT_BODY, {780, 300}, {0, 50}, W::INK_SOFT);
        auto* row = GameObject::Create("Buttons", card);
        // The row has to hold all three buttons at once: 3 x 250 plus two gaps of 40 makes 830,
        // just inside its width of 840. A wider button or gap needs a wider row.
        row->Transform()->Place({0.5f, 0.5f}, {840, 150}, {0, -300});
        auto* layout = row->AddComponent<LayoutGroup>(LayoutAxis::Horizontal);
        layout->SetSpacing(40);
        layout->SetChildAlignment(TextAnchor::MiddleCenter);
        std::vector<Button*> buttons;
        for (int i = 1; i <= 3; ++i) {
            Button* button = W::CaptionButton(row, "Button " + std::to_string(i), {250, 140}, {0, 0});
            // Buttons start inactive, so a message that needs fewer than three shows no leftovers.
            button->GetGameObject()->SetActive(false);
            // The pop-up names its buttons when it shows ("Yes", "Ok") and gives them their words.
            if (auto* preset = W::CaptionPreset(button)) preset->SetEnabled(false);
            buttons.push_back(button);
        }
        // Wired after the loop, when the list holds all three buttons.
        root->AddComponent<PopUpPanel>()->SetWidgets(title, message, buttons);
        return root;
    };
}

Prefab LoadingPanelPrefab() {
    return [](GameObject* parent) {
        GameObject* root = W::Panel("LoadingPanel", parent, 1, W::LOADING_SHOW_TIME, W::LOADING_HIDE_TIME);
        W::Backdrop(root, W::LOADING_BG);
        Text* caption = W::PresetLabel(root, "Caption", "LOADING_CAPTION", "Loading...", W::FONT_TITLE, {900, 140},
                                       {0, 0}, W::INK_ON_COLOR);
        caption->SetBold(true);
        // The canvas group sits on the caption's object and not on the root, so what the panel
        // does through it reaches the caption alone and leaves the backdrop as it is.
        root->AddComponent<LoadingPanel>()->SetCaption(caption->GetGameObject()->AddComponent<CanvasGroup>());
        return root;
    };
}

Prefab RatingPopUpPrefab() {
    return [](GameObject* parent) {
        GameObject* root = W::Panel("RatingPopUp", parent, 0.9f);
        W::Backdrop(root);
        GameObject* card = W::Card(root, {920, 600});
        W::PresetLabel(card, "Message", "RATING_MESSAGE", "Enjoying the game? Please rate it!", W::FONT_TITLE,
                       {820, 260}, {0, 90})
            ->SetBold(true);
        auto* panel = root->AddComponent<RatingPopUp>();
        // The component is added before this subscription because the handler captures its
        // pointer. Button and component live in the same tree, under the root built here.
        W::CaptionButton(card, "Later", {300, 140}, {0, -190}, W::QUIET)->OnClick().Subscribe([panel] {
            // A press that arrives when the panel is not showing is ignored, so Exit is not asked
            // for a second time.
            if (panel->Showing()) panel->Exit();
        });
        return root;
    };
}

Prefab ToastPrefab() {
    return [](GameObject* parent) {
        auto* root = GameObject::Create("Toast", parent);
        root->Transform()->Place({0.5f, 0.5f}, {860, 120});
        // A toast only informs: touches pass through it to the buttons underneath. The image below
        // is taken out of hit testing for the same reason.
        root->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
        auto* background = root->AddComponent<Image>();
        background->SetColor(W::ColorOf(W::CARD));
        background->SetAlpha(0.94f);
        background->SetRoundedRectangle(60);
        background->SetRaycastTarget(false);
        // The text colour is the toast's own ("TOAST_DEFAULT" unless the caller
        // chose one), so the label carries no colour preset of its own.
        auto* label = GameObject::Create("Text", root);
        // The text box is 40 narrower and 10 lower than the 860 x 120 background, which leaves a
        // margin of 20 at each side and 5 above and below.
        label->Transform()->Place({0.5f, 0.5f}, {820, 110});
        Text* text = label->AddComponent<Text>();
        text->SetFontSize(W::ValueOf(W::FONT_BODY));
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->SetBold(true);
        auto* toast = root->AddComponent<ToastEffect>();
        toast->SetLabel(text);
        toast->SetLifetime(2);
        return root;
    };
}

// The panels are found with GetComponent on the instantiated roots, so each template must keep its
// component on its root and not on a child.
Prefab SharedUIManagerPrefab() {
    return [](GameObject* parent) {
        auto* root = GameObject::Create("SharedUI", parent);
        root->AddComponent<Canvas>()->SetSortOrder(SHARED_UI_SORT_ORDER);
        // Later siblings draw on top: the loading panel covers even a pop-up.
        GameObject* popUp = Instantiate(PopUpPanelPrefab(), root);
        GameObject* rating = Instantiate(RatingPopUpPrefab(), root);
        GameObject* loading = Instantiate(LoadingPanelPrefab(), root);
        // The arguments go loading, pop-up, rating, which is not the order of creation above; that
        // one decides only what is drawn on top.
        root->AddComponent<SharedUIManager>()->SetPanels(loading->GetComponent<LoadingPanel>(),
                                                          popUp->GetComponent<PopUpPanel>(),
                                                          rating->GetComponent<RatingPopUp>());
        return root;
    };
}

} // namespace Game
