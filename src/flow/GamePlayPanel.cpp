/*
 * Update polls the level manager, progress, hint stock and ads each frame and sets the buttons and
 * captions from them, so no other method has to refresh the screen. A hint press tries the stock
 * first, then the free daily hint of a player who refused ads, then a rewarded video; a skip press
 * goes to the video or to the explanation why there is none. Presets decide whether a pop-up asks
 * before the video and reports after it. The video callbacks capture nothing of the panel, while
 * the confirmation callbacks hold a checked reference to it, since either may run after the screen
 * is gone.
 */
#include "flow/GamePlayPanel.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "board/CellPool.h"
#include "board/CrossGridHintController.h"
#include "board/Grid.h"
#include "board/ResourceManager.h"
#include "flow/ButtonWithCount.h"
#include "flow/FreeHint.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/MorePanel.h"
#include "flow/PopUpPanel.h"
#include "flow/SharedUIManager.h"
#include "flow/ToastEffect.h"
#include "flow/UIManager.h"
#include "language/LocalText.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presets/PresetValue.h"
#include "presets/TextFormat.h"
#include "puzzle/Levels.h"

namespace Game {

namespace {
using Tovak::Presets::TextFormat;
// Authored texts are formatted even without arguments, so "{{" shows as a brace.
const std::vector<TextFormat::Arg> NO_ARGS;
} // namespace

namespace {
// A key with no preset counts as false, so the optional pop-ups stay away unless they are switched
// on.
bool BoolPreset(const char* key) { return Tovak::Presets::PresetValue<bool>(key, false).Value(); }
std::string TextPreset(const std::string& key) { return Tovak::Presets::PresetValue<std::string>(key).Value(); }
// "3 hints", in the form the language gives the count.
std::string Hints(int count) { return LocalText::Count("HINTS_COUNT", count, {"{0} hint", "{0} hints"}); }

// The pop-up of the shared UI, or null (with an error line) when the scene has none.
PopUpPanel* PopUp() {
    try {
        // The getter returns a reference and reports a missing panel by throwing; here that
        // becomes a null pointer, which each caller has to test.
        return &SharedUIManager::GetPopUpPanel();
    } catch (const std::exception& error) {
        platform::Log::Error(std::string("No pop-up to show: ") + error.what());
        return nullptr;
    }
}

// A hint paid for from the stock when, and only when, it places its cell.
void StartPaidHint(CrossGridHintController& hints) {
    // The stock is read when the cell is placed and not when the button is pressed, so a reward
    // that arrives in between is kept. The routine is started on the hint controller and not on
    // this panel.
    hints.StartRoutine(hints.ShowHint([] { ResourceManager::SetHints(ResourceManager::Hints() - 1); }));
}

// Without a pop-up, onClose runs at once, so a step that waits for the player to close the message
// still happens.
void ShowInfoIfCan(const std::string& title, const std::string& message, std::function<void()> onClose = {}) {
    if (auto* popUp = PopUp()) popUp->ShowAsInfo(title, message, std::move(onClose));
    else if (onClose) onClose();
}

// A player who answered "Do not consent" is told why no video comes, and
// where to change that, instead of being offered one that cannot play.
bool ExplainedAdsRefused(const char* messageKey = "POPUP_ADS_REFUSED_MESSAGE") {
    if (!Tovak::Ads::AdsManager::AdsRefusedByPlayer()) return false;
    ShowInfoIfCan(TextPreset("POPUP_ADS_REFUSED_TITLE"), TextFormat::Format(TextPreset(messageKey), NO_ARGS));
    // True tells the caller to stop, even when there was no pop-up to show the explanation in.
    return true;
}
} // namespace

void GamePlayPanel::SetButtons(platform::Button* skip, platform::Button* next, platform::Button* previous,
                               platform::Button* edit) {
    _skipButton = skip;
    _nextBtn = next;
    _previousBtn = previous;
    _editButton = edit;
}

void GamePlayPanel::SetToast(platform::Prefab toastTemplate, platform::RectTransform* toastPoint) {
    _toastEffect = std::move(toastTemplate);
    _toastPoint = toastPoint;
}

Grid* GamePlayPanel::GetGrid() const {
    auto* levels = LevelManager::Instance();
    return levels ? levels->GetGrid() : nullptr;
}

// Only a found controller is kept. While the reference is empty, each call looks again, so a call
// made before the grid exists does no harm to later ones.
CrossGridHintController* GamePlayPanel::HintController() {
    if (!_hintController)
        if (auto* grid = GetGrid()) _hintController = grid->GetComponent<CrossGridHintController>();
    return _hintController.Get();
}

Tovak::Ads::AdsManager* GamePlayPanel::AdsManager() const { return Tovak::Ads::AdsManager::Instance(); }

// The fraction is dropped, not rounded: a preset of 2.9 gives 2 hints.
int GamePlayPanel::HintReward() {
    return static_cast<int>(Tovak::Presets::PresetValue<float>("HINT_REWARD_FOR_ADS", 3).Value());
}

void GamePlayPanel::Start() {
    SetUpHintButton();
    if (auto* skip = _skipButton.Get()) _skipClick = skip->OnClick().Subscribe([this] { OnClickSkip(); });
    // The editor button can only be switched off here: one that the scene already made inactive
    // stays so in development mode too.
    if (auto* edit = _editButton.Get(); edit && edit->GetGameObject()->ActiveSelf())
        edit->GetGameObject()->SetActive(platform::App::IsDevelopment());
}

// Both handlers hold a plain pointer to this panel, so they have to go before it does. The buttons
// are tested because they may have been destroyed first.
void GamePlayPanel::OnDestroy() {
    if (auto* hint = _hintButton.Get()) hint->OnClick().Unsubscribe(_hintClick);
    if (auto* skip = _skipButton.Get()) skip->OnClick().Unsubscribe(_skipClick);
}

void GamePlayPanel::SetUpHintButton() {
    auto* hint = _hintButton.Get();
    if (!hint) return;
    hint->CountProvider = [] { return ResourceManager::Hints(); };
    // Dropping the earlier subscription first lets this method run again without a press being
    // handled twice.
    hint->OnClick().Unsubscribe(_hintClick);
    _hintClick = hint->OnClick().Subscribe([this](ButtonWithCount* button) { OnClickHintButton(button); });
}


namespace {
// A level number of many digits would wrap its second half out of the caption's
// box: the caption stays on one line and is drawn smaller until it fits.
void FitOnOneLine(platform::Text& text) {
    auto* transform = text.GetGameObject()->Transform();
    // With wrapping on, the text would break into lines instead of running past the box, so this
    // comes before the width is measured.
    text.SetHorizontalOverflow(platform::HorizontalWrapMode::Overflow);
    const float room = transform->SizeDelta().x;
    const float wide = text.PreferredWidth();
    // With room for 400 and a text 500 wide the scale is 0.8. A text that fits gets 1, so the
    // caption grows back after a long one, and a box without width also gives 1 rather than
    // shrinking the text to nothing.
    const float scale = wide > room && room > 0 ? room / wide : 1;
    // This runs every frame, so the transform is written only when the scale changes.
    if (transform->LocalScale().x != scale) transform->SetLocalScale({scale, scale, 1});
}
} // namespace

void GamePlayPanel::Update() {
    auto* levels = LevelManager::Instance();
    if (!levels) return;
    const int level = levels->Level();
    const int completed = LevelManager::CompletedLevel();
    const int levelCount = static_cast<int>(Levels::Default()->size());
    // No level on the board (the catalogue holds none to play): nothing to hint, skip or leave.
    const bool onBoard = levels->CurrentState() != LevelManager::State::None;
    // A daily puzzle has no neighbours in the catalogue and nothing to skip to.
    const bool daily = levels->PlayingDaily();
    if (auto* hint = _hintButton.Get()) {
        // With hints in stock the button needs no ads. With none it also stays on for a player who
        // refused ads, because the press then gives the free hint or explains why no video comes.
        if (!onBoard) hint->SetInteractable(false);
        else if (hint->Count() > 0) hint->SetInteractable(true);
        else {
            auto* ads = AdsManager();
            hint->SetInteractable(ads && (ads->IsRewardedAvailable() || Tovak::Ads::AdsManager::AdsRefusedByPlayer()));
        }
    }
    // With 100 levels, level 5 allows next once 5 levels are completed; level 100 never does, as
    // nothing follows it.
    if (auto* next = _nextBtn.Get()) next->SetInteractable(!daily && onBoard && completed >= level && level < levelCount);
    if (auto* previous = _previousBtn.Get()) previous->SetInteractable(!daily && onBoard && level > 1);
    if (auto* text = _levelText.Get())
        text->SetText(daily ? TextFormat::Format(Tovak::Presets::PresetValue<std::string>(DAILY_FORMAT_KEY, DAILY_FORMAT)
                                                     .Value(),
                                                 // The caption has room for a short date only.
                                                 LocalText::ShortDate(levels->DailyDay()))
                            : TextFormat::Format(LocalText::Text(LEVEL_FORMAT_KEY, LEVEL_FORMAT), level));
    // Measures the text, so it has to come after the caption is set.
    if (auto* text = _levelText.Get()) FitOnOneLine(*text);
    if (auto* text = _tierText.Get()) {
        auto tier = levels->Tier();
        // Without a level or a tier the line is emptied, so the tier of an earlier puzzle does not
        // linger.
        text->SetText(onBoard && tier ? TierText(*tier) : std::string());
    }
    // The opposite of the progress test for next: at level 5 with 4 completed, skip is on and next
    // is off; with 5 completed it is the other way round.
    if (auto* skip = _skipButton.Get()) skip->SetInteractable(!daily && onBoard && completed < level);
}

// The tier's name in capitals completes the key, so "Hard" looks up "TIER_HARD". The name itself
// is shown when there is no such preset.
std::string GamePlayPanel::TierText(Reasoning::Tier tier) {
    std::string name(Reasoning::TierName(tier));
    std::string key = "TIER_";
    // toupper is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast to unsigned char.
    for (char c : name) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return Tovak::Presets::PresetValue<std::string>(key, name).Value();
}

void GamePlayPanel::OnClickHintButton(ButtonWithCount* button) {
    auto* levels = LevelManager::Instance();
    auto* hints = HintController();
    // The stock drops only when a hint places its cell, so a second press during a running hint
    // would still see the old count and start another on the same stock.
    if ((hints && hints->IsHinting()) || (levels && levels->CurrentState() == LevelManager::State::Over)) return;
    if (button && button->Count() > 0) {
        if (!hints) {
            platform::Log::Error("GamePlayPanel: the board has no hint controller; the hint is not spent");
            return;
        }
        StartPaidHint(*hints);
        return;
    }
    // Without ads the day's free hint is the help there is.
    if (Tovak::Ads::AdsManager::AdsRefusedByPlayer() && FreeHint::Take()) {
        // The free hint passes through the stock so that it is paid for like any other: 0 becomes
        // 1 here and 0 again once the cell is placed. If no cell is placed, or there is no
        // controller, the player keeps it.
        ResourceManager::SetHints(ResourceManager::Hints() + 1);
        Show(ToastInfo::Create(TextPreset("TOAST_FREE_HINT")));
        // The press asked for a hint, and this one is no ad's reward: it is spent at once.
        if (hints) StartPaidHint(*hints);
        return;
    }
    // Reached by a player who refused ads only when today's free hint is already taken.
    if (ExplainedAdsRefused("POPUP_ADS_REFUSED_HINT_MESSAGE")) return;
    if (!BoolPreset("POPUP_ADS_HINT")) {
        ShowVideoAdsAndGetHints();
        return;
    }
    auto* popUp = PopUp();
    if (!popUp) return;
    const std::string message = TextFormat::Format(TextPreset("POPUP_ADS_HINT_MESSAGE"), Hints(HintReward()));
    // The player may answer after this panel is gone, so the callback keeps a reference it can
    // test instead of a plain pointer.
    platform::Ref<GamePlayPanel> self(this);
    popUp->ShowAsConfirmation(TextPreset("POPUP_ADS_HINT_TITLE"), message, [self](bool yes) {
        if (yes && self) self->ShowVideoAdsAndGetHints();
    });
}

void GamePlayPanel::ShowVideoAdsAndGetHints() {
    // The reward lands in the stock even if this screen is gone by the time the ad closes.
    auto onComplete = [](bool success) {
        // Read when the video ends, so the hints added and the number in the message come from the
        // same value.
        const int reward = HintReward();
        if (success) {
            // The stock is raised before any message, so the reward does not depend on a pop-up
            // being there.
            ResourceManager::SetHints(ResourceManager::Hints() + reward);
            if (BoolPreset("POPUP_ADS_HINT_SUCCESS"))
                ShowInfoIfCan(TextPreset("POPUP_ADS_HINT_SUCCESS_TITLE"),
                              TextFormat::Format(TextPreset("POPUP_ADS_HINT_SUCCESS_MESSAGE"), Hints(reward)));
            // The reward only fills the stock; the player spends it with the next press.
        } else if (BoolPreset("POPUP_ADS_HINT_FAIL")) {
            ShowInfoIfCan(TextPreset("POPUP_ADS_HINT_FAIL_TITLE"),
                          TextFormat::Format(TextPreset("POPUP_ADS_HINT_FAIL_MESSAGE"), NO_ARGS));
        }
    };
    // Having no ads manager is treated as a failed video: no reward, and the same message if its
    // preset is on.
    if (auto* ads = AdsManager()) ads->ShowRewarded(onComplete);
    else onComplete(false);
}

void GamePlayPanel::OnClickSkip() {
    if (ExplainedAdsRefused()) return;
    if (!BoolPreset("POPUP_ADS_SKIP")) {
        ShowVideoAdsAndSkipTheLevel();
        return;
    }
    auto* popUp = PopUp();
    if (!popUp) return;
    platform::Ref<GamePlayPanel> self(this);
    popUp->ShowAsConfirmation(TextPreset("POPUP_ADS_SKIP_TITLE"),
                              TextFormat::Format(TextPreset("POPUP_ADS_SKIP_MESSAGE"), NO_ARGS), [self](bool yes) {
                                  if (yes && self) self->ShowVideoAdsAndSkipTheLevel();
                              });
}

// Static, so the video callback can use it without the panel, and the level manager is looked up
// at the moment of the skip.
void GamePlayPanel::SkipLevel() {
    if (auto* levels = LevelManager::Instance()) levels->Skip();
}

void GamePlayPanel::ShowVideoAdsAndSkipTheLevel() {
    auto onComplete = [](bool success) {
        if (success) {
            // Without the success message the level is skipped at once; with it, the skip waits
            // until the player closes the message.
            if (!BoolPreset("POPUP_ADS_SKIP_SUCCESS")) SkipLevel();
            else
                ShowInfoIfCan(TextPreset("POPUP_ADS_SKIP_SUCCESS_TITLE"),
                              TextFormat::Format(TextPreset("POPUP_ADS_SKIP_SUCCESS_MESSAGE"), NO_ARGS), [] { SkipLevel(); });
        } else if (BoolPreset("POPUP_ADS_SKIP_FAIL")) {
            ShowInfoIfCan(TextPreset("POPUP_ADS_SKIP_FAIL_TITLE"),
                          TextFormat::Format(TextPreset("POPUP_ADS_SKIP_FAIL_MESSAGE"), NO_ARGS));
        }
    };
    if (auto* ads = AdsManager()) ads->ShowRewarded(onComplete);
    else onComplete(false);
}

void GamePlayPanel::NextLevel() {
    auto* levels = LevelManager::Instance();
    if (!levels) return;
    const int levelCount = static_cast<int>(Levels::Default()->size());
    // The cap keeps the request inside the catalogue: with 100 levels, nothing above 100 is asked
    // for.
    levels->LoadLevel(std::min(LevelManager::LevelAfter(levels->Level()), levelCount));
}

void GamePlayPanel::PreviousLevel() {
    auto* levels = LevelManager::Instance();
    if (!levels) return;
    // Never asks for a number below 0. Update keeps the previous button off at level 1.
    levels->LoadLevel(std::max(levels->Level() - 1, 0));
}

void GamePlayPanel::OnClickMore() {
    auto* ui = UIManager::Instance();
    MorePanel* more = ui ? ui->GetMorePanel() : nullptr;
    if (!more) {
        platform::Log::Error("GamePlayPanel: the game screen has no more-options panel");
        return;
    }
    // A panel that is already showing is left alone, so a repeated press does not start its show
    // again.
    if (!more->Showing()) more->Show(true, {});
}

void GamePlayPanel::OnClickEdit() {
    auto* levels = LevelManager::Instance();
    // Without a level manager the editor is opened with -1 in place of a level number.
    MyGame::GameManager::LoadLevelEditor(LoadGameData{levels ? levels->Level() : -1});
}

void GamePlayPanel::Show(ToastInfo info) {
    auto* point = _toastPoint.Get();
    // A scene without a toast point still gets its toasts, placed on the panel's own object.
    ShowToast(_toastEffect, point ? point->GetGameObject() : GetGameObject(), info);
}

} // namespace Game
