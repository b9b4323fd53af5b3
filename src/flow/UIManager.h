#pragma once
// The coordinator of the game screen's panels. After a completed level it
// plays the level-complete sequence (the board shrinks, the level-complete
// panel shows, the next level is loaded in place and the board grows back);
// after a request beyond the last level it shows "All Levels Completed!", or,
// when the catalogue holds no level at all (its file is missing, broken or
// empty), that the levels could not be read.
// It also holds the more-options panel.
#include <functional>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace Game {

class LevelCompletePanel;
class MorePanel;

class UIManager : public platform::Component {
public:
    static constexpr const char* ALL_LEVELS_TITLE = "All Levels Completed!";
    static constexpr const char* ALL_LEVELS_MESSAGE = "You have completed all levels. Please wait for the next update.";
    static constexpr const char* ALL_LEVELS_TITLE_KEY = "POPUP_ALL_LEVELS_TITLE";
    static constexpr const char* ALL_LEVELS_MESSAGE_KEY = "POPUP_ALL_LEVELS_MESSAGE";
    static constexpr float ALL_LEVELS_DELAY = 0.1f;
    // Text presets of the message shown when the catalogue has no level, with their built-in texts.
    static constexpr const char* NO_LEVELS_TITLE_KEY = "POPUP_NO_LEVELS_TITLE";
    static constexpr const char* NO_LEVELS_TITLE = "Levels Not Found";
    static constexpr const char* NO_LEVELS_MESSAGE_KEY = "POPUP_NO_LEVELS_MESSAGE";
    static constexpr const char* NO_LEVELS_MESSAGE =
        "The game's levels could not be read, so there is nothing to play. Reinstalling the game brings them back.";
    // The board's scale at the bottom of the shrink.
    static constexpr float SHRUNK_SCALE = 0.8f;

    static UIManager* Instance();

    MorePanel* GetMorePanel() const { return _morePanel.Get(); }
    LevelCompletePanel* GetLevelCompletePanel() const { return _levelCompletePanel.Get(); }
    // Scene wiring.
    void SetMorePanel(MorePanel* panel);
    void SetLevelCompletePanel(LevelCompletePanel* panel);

    // What ends a daily puzzle's completion sequence in place of loading a
    // level (the result card shows over the solved board); without one the
    // levels go on after the highest completed one.
    void SetDailyFinisher(std::function<void(int level)> finisher) { _dailyFinisher = std::move(finisher); }

    // True from a completion until the next level has been loaded and the board is back to size.
    bool LevelCompleteRunning() const { return _levelCompleteRunning; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelCompleted();
    void OnLevelDidntExist();
    platform::Routine LevelCompleteSequence();
    platform::Routine ShowAllLevelsCompleted();
    void SetBoardScale(float scale);

    platform::Ref<LevelCompletePanel> _levelCompletePanel;
    platform::Ref<MorePanel> _morePanel;
    platform::Subscription _levelCompleted;
    platform::Subscription _levelDidntExist;
    bool _levelCompleteRunning = false;
    std::function<void(int)> _dailyFinisher;
};

} // namespace Game
