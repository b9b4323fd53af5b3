/*
 * Chooses the level to play, hands its puzzle to the game controller and records what the player
 * finishes. Start takes a playable request or continues after the stored progress; both ways lead
 * to LoadLevel, which starts a daily, a catalogue level, or the highest level once the numbers run
 * out. The controller's Completed event then leads to ControllerOnCompleted, which stores the
 * progress before it raises LevelCompleted. The checks for dailies and for the end of the
 * catalogue read _level, so it has to be set before they are asked.
 */
#include "flow/LevelManager.h"

#include "platform/PreferenceStore.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "audio/AudioSettings.h"
#include "board/Grid.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "flow/LevelFlowDump.h"
#include "flow/LoadGameData.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/media/AudioDevice.h"
#include "puzzle/Levels.h"
#include "state/PrefManager.h"

namespace {
// Held as a service of the current engine, so the instance and the events belong to that engine,
// while the daily maker is a static of the process.
struct LevelManagerSlot {
    platform::Ref<LevelManager> instance;
    platform::Event<> levelCompleted;
    platform::Event<> levelDidntExist;
    platform::Event<int> levelSkipped;
};

LevelManager::DailyMaker& Maker() {
    static LevelManager::DailyMaker maker;
    return maker;
}

LevelManagerSlot& Slot() { return platform::Engine::Current().Service<LevelManagerSlot>(); }

// The highest level number of the catalogue, or 0 when it holds none.
int HighestLevel() {
    int highest = 0;
    for (const auto& level : *Game::Levels::Default()) highest = std::max(highest, level.level);
    return highest;
}
} // namespace

const char* ToString(LevelManager::State state) {
    switch (state) {
    case LevelManager::State::None: return "None";
    case LevelManager::State::Playing: return "Playing";
    case LevelManager::State::Over: return "Over";
    }
    return "None";
}

LevelManager::LevelManager() : _completeClip("COMPLETE") {}

LevelManager* LevelManager::Instance() {
    // Gives null when no engine is running, where the accessors below go straight to the current
    // engine.
    auto* engine = platform::Engine::TryCurrent();
    return engine ? engine->Service<LevelManagerSlot>().instance.Get() : nullptr;
}
void LevelManager::SetInstance(LevelManager* manager) { Slot().instance = manager; }
platform::Event<>& LevelManager::LevelCompleted() { return Slot().levelCompleted; }
platform::Event<>& LevelManager::LevelDidntExist() { return Slot().levelDidntExist; }
platform::Event<int>& LevelManager::LevelSkipped() { return Slot().levelSkipped; }

void LevelManager::SetDailyMaker(DailyMaker maker) { Maker() = std::move(maker); }

// LoadLevelAfter leans on this clamp: from 0 or more the next number is at least 1, so it is
// neither a daily nor an unplayable 0.
int LevelManager::CompletedLevel() { return std::max(Game::PrefManager::GetInt(COMPLETED_LEVEL_KEY, 0), 0); }
void LevelManager::SetCompletedLevel(int level) { Game::PrefManager::SetInt(COMPLETED_LEVEL_KEY, level); }

void LevelManager::SetController(GameController* controller) { _controller = controller; }

Game::Grid* LevelManager::GetGrid() const {
    auto* controller = _controller.Get();
    return controller ? controller->GetGrid() : nullptr;
}

void LevelManager::Awake() { Game::LevelFlowDump::Register(); }

void LevelManager::Start() {
    SetInstance(this);
    const auto& request = MyGame::GameManager::GetLoadGameData();
    // No request, or one such as -1 or 0, means continue: with 7 levels completed,
    // LoadLevelAfter(7) starts level 8.
    const bool asked = request && IsPlayableLevel(request->Level);
    _currentState = State::Playing;
    _level = asked ? request->Level : CompletedLevel();
    if (auto* controller = _controller.Get())
        _controllerCompleted = controller->Completed.Subscribe([this] { ControllerOnCompleted(); });
    else
        platform::Log::Error("LevelManager '" + GetGameObject()->Path() + "' has no game controller");
    if (asked) LoadLevel(_level);
    else LoadLevelAfter(_level);
}

void LevelManager::LoadLevelAfter(int level) {
    // Adding 1 to the largest int would overflow, so that number counts as the end of the levels.
    if (level == std::numeric_limits<int>::max()) {
        _level = level;
        AllLevelsPlayed();
        return;
    }
    LoadLevel(level + 1);
}

void LevelManager::OnDestroy() {
    if (auto* controller = _controller.Get()) controller->Completed.Unsubscribe(_controllerCompleted);
    _controllerCompleted = {};
}

bool LevelManager::HasLevelExist() const { return PlayingDaily() || HighestLevel() >= _level; }

void LevelManager::LoadLevel(int level) {
    // Set first, because DailyDay and HasLevelExist below read _level and not the parameter.
    _level = level;
    _tier.reset();
    if (IsDailyLevel(level)) {
        const int day = DailyDay();
        // With no maker registered the day counts as having no puzzle. The fallback then asks for
        // a number of 1 or more, so this branch is not entered again.
        std::optional<Game::PuzzleInfo> puzzle = Maker() ? Maker()(day) : std::nullopt;
        if (puzzle) {
            _tier = Game::Reasoning::TierOf(Game::Reasoning::GradePuzzle(*puzzle));
            if (auto* controller = _controller.Get()) controller->StartGame(puzzle->Trim());
            _currentState = State::Playing;
            return;
        }
        // Logged by the maker; the player goes on with the levels.
        LoadLevelAfter(CompletedLevel());
        return;
    }
    if (!HasLevelExist()) {
        ProcessLevelDoesntExist();
        return;
    }
    auto catalogue = Game::Levels::Default();
    Game::Level found = catalogue->GetLevel(level);
    if (found.IsEmpty()) {
        // A gap in the catalogue: the player goes on with the next level that is there.
        // One walk over the catalogue, whatever the size of the gap.
        std::optional<int> next;
        // Finds the smallest number above the missing one without relying on the catalogue's
        // order: with 1, 2, 9 and 5 stored, a request for 3 plays 5.
        for (const auto& stored : *catalogue)
            if (stored.level > level && (!next || stored.level < *next)) next = stored.level;
        platform::Log::Error("Level " + std::to_string(level) + " is missing from the level catalogue '" +
                             std::string(Game::Levels::ASSET_NAME) + "'" +
                             (next ? "; playing level " + std::to_string(*next) + " instead" : ""));
        if (!next) {
            _currentState = State::None;
            return;
        }
        level = *next;
        // _level follows the replacement, so completing it records the level that was really
        // played.
        _level = level;
        found = catalogue->GetLevel(level);
    }
    _tier = Game::Reasoning::TierOf(Game::Reasoning::GradePuzzle(found.info));
    if (auto* controller = _controller.Get()) controller->StartGame(found.info.Trim());
    _currentState = State::Playing;
}

void LevelManager::ProcessLevelDoesntExist() {
    if (HasLevelExist()) return;
    AllLevelsPlayed();
}

void LevelManager::AllLevelsPlayed() {
    // Listeners of LevelDidntExist run while the state is None and _level still holds the number
    // that was asked for; LoadLevel sets both afterwards.
    _currentState = State::None;
    LevelDidntExist().Raise();
    const int highest = HighestLevel();
    if (highest < 1) {
        platform::Log::Error(std::string("The level catalogue '") + Game::Levels::ASSET_NAME +
                             "' holds no level to play");
        return;
    }
    // With 40 as the highest level, a request for 41 comes here and plays 40. HasLevelExist
    // accepts that number, so the call does not circle back.
    LoadLevel(highest);
}

void LevelManager::ControllerOnCompleted() {
    // The level, its statistic and the end of its stored board are one write.
    platform::PreferenceStore::Batch completion(platform::Prefs::Store());
    // Replaying an earlier level cannot lower the progress: completing 5 with 12 stored writes 12
    // again. A daily's number is kept out.
    if (!PlayingDaily()) SetCompletedLevel(std::max(CompletedLevel(), _level));
    // State and progress are settled before the event, so listeners see the level as finished, and
    // what they store joins the same batch.
    _currentState = State::Over;
    PlayClipIfCan(_completeClip.Value());
    LevelCompleted().Raise();
}

void LevelManager::Skip() {
    {
        platform::PreferenceStore::Batch skip(platform::Prefs::Store());
        LevelSkipped().Raise(_level);
        // Only the level right after the stored progress counts: skipping 8 with 7 completed
        // stores 8, while skipping a replayed 3 changes nothing. The first test keeps the negative
        // daily numbers out.
        if (_level >= 1 && _level - 1 == CompletedLevel()) SetCompletedLevel(_level);
    }
    // The batch has closed by now. -1 is not a playable level, so the request means going on after
    // the completed one.
    MyGame::GameManager::LoadGame(LoadGameData{-1}, true, 1);
}

void LevelManager::PlayClipIfCan(const platform::AudioClipRef& clip) {
    if (!clip || !Tovak::Audio::AudioSettings::IsEnable(Tovak::Audio::AudioType::SoundEffect)) return;
    auto* camera = platform::Camera::Main();
    // Without a main camera the clip still plays, at a default position.
    platform::Vector3 position = camera ? camera->Transform()->Position() : platform::Vector3{};
    platform::AudioDevice::Current().PlayOneShot(clip, 1, position);
}
