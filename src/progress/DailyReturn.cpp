/*
 * Remembers which ordinary level the player left for a daily puzzle and leads back to it. The
 * number is kept in the preferences, and Level checks it against present progress at each call;
 * Caption and GoBack both ask Level, so the words and the level loaded follow one rule.
 * DailyBackBar gets its widgets from Configure and then polls the level manager in Update to swap
 * the level arrows for the way back.
 */
#include "progress/DailyReturn.h"

#include <algorithm>

#include "flow/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presets/PresetValue.h"
#include "presets/TextFormat.h"
#include "progress/DailyResultPanel.h"
#include "puzzle/Levels.h"
#include "state/PrefManager.h"

namespace Game::Progress {

using namespace platform;

namespace {
int HighestLevel() {
    int highest = 0;
    for (const auto& level : *Game::Levels::Default()) highest = std::max(highest, level.level);
    return highest;
}
} // namespace

void DailyReturn::Remember(int level) {
    if (level >= 1 && !LevelManager::IsDailyLevel(level)) Game::PrefManager::SetInt(KEY, level);
}

// With 12 of 40 levels completed, a stored 5 or 13 is returned, while 14 or nothing stored (0)
// gives 13. With all 40 completed the minimum holds the result at 40, and an empty level list
// still gives 1.
int DailyReturn::Level() {
    const int highest = HighestLevel();
    const int next = std::max(1, std::min(LevelManager::CompletedLevel() + 1, highest));
    const int stored = Game::PrefManager::GetInt(KEY, 0);
    // A replayed earlier level is a fine place to go back to; a locked or vanished one is not.
    if (stored >= 1 && stored <= highest && stored <= LevelManager::CompletedLevel() + 1) return stored;
    return next;
}

std::string DailyReturn::Caption() {
    return Tovak::Presets::TextFormat::Format(Tovak::Presets::PresetValue<std::string>(CAPTION_KEY, CAPTION).Value(),
                                              Level());
}

void DailyReturn::GoBack() {
    // A card already in its hide animation is left to finish, so no second hide is started.
    if (auto* card = DailyResultPanel::Instance(); card && card->Showing() &&
                                                   card->CurrentShowState() != ShowState::HideAnimation)
        card->Hide(true, {});
    if (auto* levels = LevelManager::Instance()) levels->LoadLevel(Level());
}

void DailyBackBar::Configure(Button* back, GameObject* previous, GameObject* next, Text* caption,
                             Vector2 captionAtDaily) {
    _back = back;
    _previous = previous;
    _next = next;
    _caption = caption;
    _captionAtDaily = captionAtDaily;
    // Taken from where the caption stands now, so Configure has to run before anything moves it.
    if (caption) _captionAtLevel = caption->Transform()->AnchoredPosition();
    if (GameObject* text = back ? back->GetGameObject()->FindChild("Text") : nullptr)
        _backText = text->GetComponent<Text>();
    if (auto* text = _backText.Get()) text->SetMaxLines(1);
    if (back) back->OnClick().Subscribe([] { DailyReturn::GoBack(); });
}

void DailyBackBar::Awake() {
    if (auto* back = _back.Get()) back->GetGameObject()->SetActive(false);
}

void DailyBackBar::Update() {
    auto* levels = LevelManager::Instance();
    const bool daily = levels && levels->PlayingDaily();
    if (auto* text = _backText.Get(); daily && text) text->SetText(DailyReturn::Caption());
    // Under the result card its own "Back" is the way back, the only one a tap can reach.
    auto* card = DailyResultPanel::Instance();
    // Set ahead of the early return, because the result card can open or close while the daily
    // stays on the board.
    if (auto* back = _back.Get()) back->GetGameObject()->SetActive(daily && !(card && card->Showing()));
    if (static_cast<int>(daily) == _shownDaily) return;
    _shownDaily = daily;
    if (auto* previous = _previous.Get()) previous->SetActive(!daily);
    if (auto* next = _next.Get()) next->SetActive(!daily);
    if (auto* caption = _caption.Get()) caption->Transform()->SetAnchoredPosition(daily ? _captionAtDaily : _captionAtLevel);
}

} // namespace Game::Progress
