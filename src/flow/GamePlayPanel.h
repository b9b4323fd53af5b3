#pragma once
// The screen around the board while a level is played: the "Level {0}"
// caption, the hint button with its count, skip, next and previous level,
// more options and (in development mode only) the editor button. Its state
// follows the level manager, the stored progress, the hint stock and the
// availability of rewarded ads by polling every frame. It owns the two
// rewarded-ad flows, getting hints and skipping a level, and it is the
// game's toast provider.
#include "flow/ShowHidable.h"
#include "flow/ToastInfo.h"
#include "platform/Object.h"
#include "reasoning/TechniqueSolver.h"
#include "platform/Prefab.h"

namespace platform {
class Button;
class RectTransform;
class Text;
} // namespace platform

namespace Tovak::Ads {
class AdsManager;
}

namespace Game {

class ButtonWithCount;
class CrossGridHintController;
class Grid;

class GamePlayPanel : public ShowHidable, public IToastProvider {
public:
    static constexpr const char* LEVEL_FORMAT = "Level {0}";
    static constexpr const char* LEVEL_FORMAT_KEY = "LEVEL_CAPTION_FORMAT";
    // The caption over a daily puzzle, with its date (text preset DAILY_FORMAT_KEY).
    static constexpr const char* DAILY_FORMAT_KEY = "DAILY_CAPTION_FORMAT";
    static constexpr const char* DAILY_FORMAT = "Daily {0}";
    // The line under the caption naming the puzzle's tier: text presets
    // "TIER_EASY", "TIER_MEDIUM", "TIER_HARD", "TIER_EXPERT", "TIER_MASTER".
    static std::string TierText(Reasoning::Tier tier);

    using ShowHidable::Show;
    void Show(ToastInfo info) override;

    Grid* GetGrid() const;
    // Found on the board grid's object at first use.
    CrossGridHintController* HintController();
    Tovak::Ads::AdsManager* AdsManager() const;

    void SetUpHintButton();
    void OnClickHintButton(ButtonWithCount* button);
    void ShowVideoAdsAndGetHints();
    void OnClickSkip();
    void ShowVideoAdsAndSkipTheLevel();
    void NextLevel();
    void PreviousLevel();
    void OnClickMore();
    void OnClickEdit();

    // The hint reward: "HINT_REWARD_FOR_ADS" (default 3) cut to a whole number.
    static int HintReward();

    // Scene wiring.
    void SetHintButton(ButtonWithCount* button) { _hintButton = button; }
    void SetButtons(platform::Button* skip, platform::Button* next, platform::Button* previous, platform::Button* edit);
    void SetLevelText(platform::Text* text) { _levelText = text; }
    void SetTierText(platform::Text* text) { _tierText = text; }
    void SetToast(platform::Prefab toastTemplate, platform::RectTransform* toastPoint);
    ButtonWithCount* HintButton() const { return _hintButton.Get(); }
    platform::Button* SkipButton() const { return _skipButton.Get(); }
    platform::Button* NextButton() const { return _nextBtn.Get(); }
    platform::Button* PreviousButton() const { return _previousBtn.Get(); }
    platform::Button* EditButton() const { return _editButton.Get(); }
    platform::Text* LevelText() const { return _levelText.Get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void SkipLevel();

    platform::Ref<ButtonWithCount> _hintButton;
    platform::Ref<platform::Button> _skipButton;
    platform::Ref<platform::Button> _nextBtn;
    platform::Ref<platform::Button> _previousBtn;
    platform::Ref<platform::Button> _editButton;
    platform::Ref<platform::Text> _levelText;
    platform::Ref<platform::Text> _tierText;
    platform::Ref<CrossGridHintController> _hintController;
    platform::Prefab _toastEffect;
    platform::Ref<platform::RectTransform> _toastPoint;
    platform::Subscription _hintClick;
    platform::Subscription _skipClick;
};

} // namespace Game
