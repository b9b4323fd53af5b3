#include "flow/UIManager.h"

#include <functional>

#include "board/Grid.h"
#include "flow/LevelCompletePanel.h"
#include "flow/LevelManager.h"
#include "flow/MorePanel.h"
#include "flow/PopUpPanel.h"
#include "flow/SharedUIManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "presets/PresetValue.h"
#include "puzzle/Levels.h"
#include "tween/SimpleCoroutine.h"

namespace Game {

namespace {
struct UIManagerSlot {
    platform::Ref<UIManager> instance;
};
} // namespace

UIManager* UIManager::Instance() {
    auto* engine = platform::Engine::TryCurrent();
    return engine ? engine->Service<UIManagerSlot>().instance.Get() : nullptr;
}

void UIManager::SetMorePanel(MorePanel* panel) { _morePanel = panel; }
void UIManager::SetLevelCompletePanel(LevelCompletePanel* panel) { _levelCompletePanel = panel; }

void UIManager::Awake() { platform::Engine::Current().Service<UIManagerSlot>().instance = this; }

void UIManager::OnEnable() {
    _levelCompleted = LevelManager::LevelCompleted().Subscribe([this] { OnLevelCompleted(); });
    _levelDidntExist = LevelManager::LevelDidntExist().Subscribe([this] { OnLevelDidntExist(); });
    if (auto* levels = LevelManager::Instance(); levels && !levels->HasLevelExist()) OnLevelDidntExist();
}

void UIManager::OnDisable() {
    LevelManager::LevelCompleted().Unsubscribe(_levelCompleted);
    LevelManager::LevelDidntExist().Unsubscribe(_levelDidntExist);
    _levelCompleted = {};
    _levelDidntExist = {};
}

void UIManager::OnLevelCompleted() {
    // The board reports completion on every re-check that finds it solved; one
    // sequence per level, or a quick re-placement would load two levels ahead.
    if (_levelCompleteRunning) return;
    StartRoutine(LevelCompleteSequence());
}

void UIManager::OnLevelDidntExist() { StartRoutine(ShowAllLevelsCompleted()); }

void UIManager::SetBoardScale(float scale) {
    auto* levels = LevelManager::Instance();
    Grid* grid = levels ? levels->GetGrid() : nullptr;
    if (grid) grid->Transform()->SetLocalScale(platform::Vector3{scale, scale, 1});
}

platform::Routine UIManager::LevelCompleteSequence() {
    _levelCompleteRunning = true;
    auto* completedBy = LevelManager::Instance();
    const int completedLevel = completedBy ? completedBy->Level() : 0;
    co_await platform::WaitSeconds(0.2f);

    SimpleCoroutine::FrameCallback shrink = [this](float t) { SetBoardScale(1 - (1 - SHRUNK_SCALE) * t); };
    // Routines and awaiters are built outside the co_await expressions (g++ 12).
    platform::Routine shrinking = SimpleCoroutine::MoveTowardsEnumerator(0, 1, shrink, {}, 4);
    co_await shrinking;

    auto* panel = _levelCompletePanel.Get();
    if (panel) {
        // A panel still hiding from the level before cannot be shown again yet.
        std::function<bool()> hidden = [panel = platform::Ref<LevelCompletePanel>(panel)] {
            return !panel || !panel->Showing();
        };
        platform::WaitUntil waitHidden(hidden);
        co_await waitHidden;
        if (_levelCompletePanel) _levelCompletePanel->Show(true, {});
    } else {
        platform::Log::Error("UIManager '" + GetGameObject()->Path() + "' has no level-complete panel");
    }
    co_await platform::WaitSeconds(1.0f);

    if (auto* shown = _levelCompletePanel.Get(); shown && shown->Showing() &&
                                                  shown->CurrentShowState() != ShowState::HideAnimation)
        shown->Hide(true, {});
    // A player who already moved to another level (the next button is live once
    // the level counts as done) stays there instead of being sent one further.
    // After a daily puzzle the levels go on where they were.
    if (auto* levels = LevelManager::Instance(); levels && levels->Level() == completedLevel) {
        if (!LevelManager::IsDailyLevel(completedLevel)) levels->LoadLevelAfter(completedLevel);
        else if (_dailyFinisher) _dailyFinisher(completedLevel);
        else levels->LoadLevelAfter(LevelManager::CompletedLevel());
    }
    SimpleCoroutine::FrameCallback grow = [this](float t) {
        SetBoardScale(SHRUNK_SCALE + (1 - SHRUNK_SCALE) * t);
    };
    platform::Routine growing = SimpleCoroutine::MoveTowardsEnumerator(0, 1, grow, {}, 6);
    co_await growing;
    _levelCompleteRunning = false;
}

platform::Routine UIManager::ShowAllLevelsCompleted() {
    co_await platform::WaitSeconds(ALL_LEVELS_DELAY);
    // With no level at all nothing was completed: the file is missing, broken or empty.
    if (Levels::Default()->size() == 0) {
        using Text = Tovak::Presets::PresetValue<std::string>;
        SharedUIManager::GetPopUpPanel().ShowAsInfo(Text(NO_LEVELS_TITLE_KEY, NO_LEVELS_TITLE).Value(),
                                                    Text(NO_LEVELS_MESSAGE_KEY, NO_LEVELS_MESSAGE).Value(), {});
        co_return;
    }
    using Text = Tovak::Presets::PresetValue<std::string>;
    SharedUIManager::GetPopUpPanel().ShowAsInfo(Text(ALL_LEVELS_TITLE_KEY, ALL_LEVELS_TITLE).Value(),
                                                Text(ALL_LEVELS_MESSAGE_KEY, ALL_LEVELS_MESSAGE).Value(), {});
}

} // namespace Game
