#pragma once
// Decides which level the game screen plays, starts it on the board, records
// the player's progress (the highest completed level, kept in the preference
// store as "CompletedLevel") and handles requests beyond the last level.
//
// One level manager lives on the game screen; others reach it through
// Instance() and listen to the run-wide LevelCompleted and LevelDidntExist.
// It starts the screen once the whole scene is built and enabled (its
// Start), so the board is ready and the screen coordinator already listens.
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "platform/AssetRef.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "presets/PresetValue.h"
#include "puzzle/PuzzleInfo.h"
#include "reasoning/TechniqueSolver.h"

class GameController;

namespace Game {
class Grid;
}

class LevelManager : public platform::Component {
public:
    enum class State : std::int32_t { None = 0, Playing = 1, Over = 2 };

    static constexpr const char* COMPLETED_LEVEL_KEY = "CompletedLevel";
    // The daily puzzle of a day (platform::Clock, days since 1970-01-01, which
    // may be 0 or less) plays as level DAILY_LEVEL_BASE + day: one number, so
    // undo, resume and a restart treat it as any level. Catalogue levels are 1
    // or more, so the dailies live below zero, where no catalogue can reach
    // (numbers up to the 32-bit limit are the catalogue's). A daily is made,
    // not read from the catalogue, and never counts toward "CompletedLevel".
    static constexpr int DAILY_LEVEL_BASE = -1'000'000'000;
    static constexpr int DAILY_DAY_RANGE = 500'000'000;
    static bool IsDailyLevel(int level) {
        return level >= DAILY_LEVEL_BASE - DAILY_DAY_RANGE && level <= DAILY_LEVEL_BASE + DAILY_DAY_RANGE;
    }
    static int DailyLevel(int day) { return DAILY_LEVEL_BASE + day; }
    static int DayOfDailyLevel(int level) { return level - DAILY_LEVEL_BASE; }
    // Earlier saves numbered the daily of day D 1000000 + D (their stored boards).
    static constexpr int OLD_DAILY_LEVEL_BASE = 1000000;
    // The number after `level`, kept at the 32-bit limit (for where to look, not what to load).
    static int LevelAfter(int level) { return level < std::numeric_limits<int>::max() ? level + 1 : level; }
    // A catalogue level or a daily: a level the game screen can play.
    static bool IsPlayableLevel(int level) { return level >= 1 || IsDailyLevel(level); }
    // What makes the puzzle of a day (the daily module registers it).
    using DailyMaker = std::function<std::optional<Game::PuzzleInfo>(int day)>;
    static void SetDailyMaker(DailyMaker maker);

    LevelManager();

    // The level manager of the running game; empty once its scene is gone.
    static LevelManager* Instance();
    static void SetInstance(LevelManager* manager);
    // Raised after a level was completed and recorded.
    static platform::Event<>& LevelCompleted();
    // Raised when a level beyond the last one was requested.
    static platform::Event<>& LevelDidntExist();
    // Raised by Skip with the skipped level, before anything is recorded
    // (the statistics count skips).
    static platform::Event<int>& LevelSkipped();

    // The highest level completed so far (0 before any; a stored value below 0 reads as 0).
    static int CompletedLevel();
    static void SetCompletedLevel(int level);

    State CurrentState() const { return _currentState; }
    void SetCurrentState(State state) { _currentState = state; }
    int Level() const { return _level; }
    bool PlayingDaily() const { return IsDailyLevel(_level); }
    // The day of the daily puzzle on the board, 0 for a catalogue level.
    int DailyDay() const { return PlayingDaily() ? DayOfDailyLevel(_level) : 0; }
    void SetLevel(int level) { _level = level; }
    // The tier of the puzzle on the board (graded once as it loads), none
    // while no puzzle is on it.
    std::optional<Game::Reasoning::Tier> Tier() const { return _tier; }
    GameController* Controller() const { return _controller.Get(); }
    void SetController(GameController* controller);
    // The board grid of the game controller (the completion sequence scales it).
    Game::Grid* GetGrid() const;

    // True when the catalogue's highest level number is at least Level().
    bool HasLevelExist() const;
    // Makes `level` the current level and starts it (a daily level: makes that day's puzzle).
    void LoadLevel(int level);
    // The level that follows `level` (the next one to play after the last level
    // there could ever be is none: all levels are played).
    void LoadLevelAfter(int level);
    void ProcessLevelDoesntExist();
    void ControllerOnCompleted();
    // Counts the current level when it is the next one to complete and reloads the game screen.
    void Skip();
    // Plays the clip once at the main camera when there is one and sound effects are on.
    static void PlayClipIfCan(const platform::AudioClipRef& clip);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The run of the levels is over: raises LevelDidntExist and shows the highest level.
    void AllLevelsPlayed();

    platform::Ref<GameController> _controller;
    Tovak::Presets::PresetValue<platform::AudioClipRef> _completeClip;
    State _currentState = State::None;
    int _level = 1;
    std::optional<Game::Reasoning::Tier> _tier;
    platform::Subscription _controllerCompleted;
};

const char* ToString(LevelManager::State state);
