#pragma once
// The level editor screen. A designer makes a puzzle in four moves: lay out
// crossing equations on a board of a chosen size, fill them with operators
// and numbers (operator weights on four sliders, a largest allowed number),
// pick the blanks the player will fill (at random, or by clicking cells), and
// save the result as a numbered level of the catalogue. Stored levels can be
// loaded back for editing, stepped through, checked and played.
//
// The puzzle shows on an ordinary board with ordinary number cells; a
// highlighted cell is a blank. Generation and filling can repeat as a job,
// one attempt a second, until the result is what was asked or the job gives
// up; the job shows its progress and stops from its own button or "Stop". A
// filling runs a few milliseconds a frame, so the screen stays live however
// large the board. Every field is read
// before anything changes: a field that does not hold a fitting whole number
// is named in a message next to it and the operation does nothing.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generator/Grid.h"
#include "generator/editor/EditorFields.h"
#include "generator/editor/EditorStatus.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Prefab.h"
#include "platform/RectTransform.h"
#include "platform/Routine.h"
#include "platform/Types.h"
#include "puzzle/Equation.h"
#include "puzzle/PuzzleInfo.h"

#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace platform {
struct WorkSlicePolicy;
}

namespace Game {
class Cell;
class Grid;
class MemberCell;
} // namespace Game

namespace Game::LevelEditor {

class LevelGenerator : public platform::Component {
public:
    // Largest board side the fields accept: beyond it cells become too small to read.
    static constexpr int MAX_BOARD_SIDE = 30;
    static constexpr int MAX_EQUATION_COUNT = 200;
    // Seconds between the attempts of a repeating job.
    static constexpr float JOB_DELAY = 1.0f;
    // A repeating job that has not reached its goal after this many attempts says so and ends.
    static constexpr int MAX_JOB_ATTEMPTS = 20;
    // A holder on the layout before any equation colours it.
    static constexpr platform::Color EMPTY_HOLDER_COLOR{0.5f, 0.5f, 0.5f, 0.1f};

    // Behind the board: light, so the layout's translucent colours stay light enough for black numbers.
    static constexpr platform::Color BOARD_BACKDROP_COLOR{0.86f, 0.87f, 0.9f, 1};

    // What the last message is: news, a refused operation, or work not kept.
    using StatusKind = EditorStatus::Kind;
    static constexpr platform::Color INFO_COLOR = EditorStatus::INFO_COLOR;
    static constexpr platform::Color WARNING_COLOR = EditorStatus::WARNING_COLOR;
    static constexpr platform::Color ERROR_COLOR = EditorStatus::ERROR_COLOR;

    // How the editor reaches the game: the level it was opened at (0 or less:
    // none) and starting the game at a level. They default to the game
    // manager's level request and its game load; tests put their own.
    struct GameLink {
        std::function<int()> requestedLevel;
        std::function<void(int level)> playGame;
    };
    static GameLink& Link();

    // A field's name (as the designer reads it) and the whole numbers it takes.
    using FieldRule = EditorFields::FieldRule;

    // --- Operations bound to the controls
    void OnClickGeneratePuzzle();
    void OnClickGenerateEquation();
    void PickBoxes();
    void CheckAllEquations();
    void NextLevel();
    void PreviousLevel();
    void StopEnumerator();
    // Each answers whether it did its work; on false the status says why.
    bool Save();
    bool Load();
    bool Load(int level);
    bool PlayGame();

    // --- The steps behind them (false: refused, with a message)
    bool Generate();
    bool GenerateGrid();
    void GenerateGrid(platform::Vector2Int size);
    bool GenerateEquations();
    void RefreshEquationColors();
    MemberCell* CreateCell(platform::Vector2Int coordinate, const std::string& value, bool isFixed);
    void CellOnPointerDown(Cell* cell);
    void LoadLevelIfFromGame();
    // How far one call of a job's action got: its work goes on (call again
    // next frame), is done, or failed (its message says why).
    enum class Work { More, Done, Failed };
    // Runs `action` now (calling it again each frame while it has more to
    // do), then every `delay` seconds until `until()` holds after a wait;
    // ends early when `action` fails, and gives up after MAX_JOB_ATTEMPTS.
    // Without `until` the action runs once.
    platform::Routine RunEnumerator(std::function<Work()> action, std::function<bool()> until, float delay);

    // --- State
    Game::Grid* GetGrid();
    const Algorithm::Grid& GridModel() const { return _gridModel; }
    const std::vector<::EquationPtr>& EquationRecords() const { return _equations; }
    bool IsEnumeratorRunning() const;
    void SetIsEnumeratorRunning(bool running);
    platform::Button* RunningEnumeratorButton() const { return _runningEnumeratorButton.Get(); }
    void SetRunningEnumeratorButton(platform::Button* button);
    // Model equations, or on a board without a model the "=" cells shown.
    int EquationCount();
    // Attempts the running (or last) job has made.
    int JobAttempts() const { return _jobAttempts; }
    // What the running indicator says ("" between jobs).
    std::string JobProgress() const;
    // The visible cell at a board position, or null.
    MemberCell* CellAt(platform::Vector2Int coordinate);
    // The stored form of what the board shows now (what Save stores).
    PuzzleInfo CurrentPuzzle();
    // The board shows cells that differ from what was last saved or loaded.
    bool HasUnsavedChanges();
    // The last message of an operation ("" when none).
    std::string StatusMessage() const;
    StatusKind GetStatusKind() const { return _statusKind; }
    // What the counters show now.
    std::string EquationCounterText() const;
    std::string BoxCounterText() const;
    // The complaint shown next to a field ("" when none).
    std::string FieldMessage(platform::InputField* field) const;

    // --- Scene wiring
    void SetCellPrefab(platform::Prefab prefab) { _cellPrefab = std::move(prefab); }
    // The visible board; otherwise the first board among the screen's children.
    void SetGrid(Game::Grid* grid);
    void SetProbabilitySliders(platform::Slider* plus, platform::Slider* minus, platform::Slider* multiply,
                               platform::Slider* divide);
    void SetXSizeField(platform::InputField* field) { _xSizeIF = field; }
    void SetYSizeField(platform::InputField* field) { _ySizeIF = field; }
    void SetEquationCountField(platform::InputField* field) { _equationCountIF = field; }
    void SetBoxCountField(platform::InputField* field) { _boxCountIF = field; }
    void SetLevelField(platform::InputField* field) { _levelIF = field; }
    void SetMaxValueField(platform::InputField* field) { _maxValueIF = field; }
    void SetEquationCountText(platform::Text* text) { _equationCountText = text; }
    void SetBoxCountText(platform::Text* text) { _boxCountText = text; }
    void SetLoadButton(platform::Button* button) { _loadButton = button; }
    void SetSaveButton(platform::Button* button) { _saveButton = button; }
    void SetPlayButton(platform::Button* button) { _playButton = button; }
    void SetNextLevelButton(platform::Button* button) { _nextLevelButton = button; }
    void SetPreviousButton(platform::Button* button) { _previousButton = button; }
    void SetGeneratePuzzleButton(platform::Button* button) { _generatePuzzleButton = button; }
    void SetGenerateEquationButton(platform::Button* button) { _generateEquationButton = button; }
    // Interactable only while a job runs.
    void SetStopButton(platform::Button* button) { _stopButton = button; }
    void SetRunningEffect(platform::GameObject* effect) { _runningEffect = effect; }
    // Shows the running job's progress; the marker slides along each frame the job works.
    void SetRunningText(platform::Text* text) { _runningText = text; }
    void SetRunningMarker(platform::RectTransform* marker) { _runningMarker = marker; }
    // Shows the outcome of the last operation.
    void SetStatusText(platform::Text* text) { _statusText = text; }
    // Where a field's complaint is shown; cleared when the field changes.
    void SetFieldMessage(platform::InputField* field, platform::Text* message);

    platform::InputField* XSizeField() const { return _xSizeIF.Get(); }
    platform::InputField* YSizeField() const { return _ySizeIF.Get(); }
    platform::InputField* EquationCountField() const { return _equationCountIF.Get(); }
    platform::InputField* BoxCountField() const { return _boxCountIF.Get(); }
    platform::InputField* LevelField() const { return _levelIF.Get(); }
    platform::InputField* MaxValueField() const { return _maxValueIF.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // The field's whole number within the rule, or nullopt after saying why.
    std::optional<int> ReadField(platform::InputField* field, const FieldRule& rule);
    // The field's whole number, without any message.
    std::optional<int> PeekField(platform::InputField* field) const;
    void SetFieldText(platform::InputField* field, const std::string& text);
    void ShowFieldMessage(platform::InputField* field, const std::string& message);
    void SetStatus(const std::string& message, StatusKind kind = StatusKind::Info);
    void Refuse(const std::string& message);
    // Brings the level's tile into view in the level list, if there is one.
    void ShowInList(int level);

    // Replaces the board with a stored level; `again` is how the designer
    // confirms dropping unsaved changes ("press Load", ...).
    bool LoadLevel(int level, const std::string& again);
    // Asks once before an operation drops unsaved changes: true to go ahead,
    // which the same request on the same board gets the second time.
    bool MayDiscard(const std::string& again);
    // Refuses with `message` unless the same request came last on the same board.
    bool AskOnce(const std::string& request, const std::string& message);

    bool GenerateWith(platform::Vector2Int size, int count);
    // A filling under way: the generator and its steps, kept across frames.
    struct Filling;
    // Advances a filling by one slice of work; on Done the board shows the numbers.
    Work FillStep(Filling& filling, const platform::WorkSlicePolicy& policy);
    bool FillEquations();
    bool NumbersWithin(int maxValue);
    void StartJob(platform::Button* button, const std::string& what, std::function<Work()> action,
                  std::function<bool()> until, std::function<std::string()> done,
                  std::function<std::string()> gaveUp);
    Work RunJobAction(const std::function<Work()>& action);
    void EndJob(const std::string& message);
    void ShowProgress();
    void UpdateButtons();
    void UpdateCounters();
    std::vector<MemberCell*> BoardCells();
    void ClearCells();

    // Screen data.
    platform::Prefab _cellPrefab;
    platform::Ref<platform::Slider> _plusProbabilitySlider;
    platform::Ref<platform::Slider> _minusProbabilitySlider;
    platform::Ref<platform::Slider> _multiplyProbabilitySlider;
    platform::Ref<platform::Slider> _divideProbabilitySlider;
    platform::Ref<platform::InputField> _xSizeIF;
    platform::Ref<platform::InputField> _ySizeIF;
    platform::Ref<platform::InputField> _equationCountIF;
    platform::Ref<platform::InputField> _boxCountIF;
    platform::Ref<platform::InputField> _levelIF;
    platform::Ref<platform::InputField> _maxValueIF;
    platform::Ref<platform::Text> _equationCountText;
    platform::Ref<platform::Text> _boxCountText;
    platform::Ref<platform::Button> _loadButton;
    platform::Ref<platform::Button> _saveButton;
    platform::Ref<platform::Button> _playButton;
    platform::Ref<platform::Button> _nextLevelButton;
    platform::Ref<platform::Button> _previousButton;
    platform::Ref<platform::Button> _generatePuzzleButton;
    platform::Ref<platform::Button> _generateEquationButton;
    platform::Ref<platform::Button> _stopButton;
    platform::Ref<platform::GameObject> _runningEffect;
    platform::Ref<platform::Text> _runningText;
    platform::Ref<platform::RectTransform> _runningMarker;
    platform::Ref<platform::Text> _statusText;
    std::vector<std::pair<platform::Ref<platform::InputField>, platform::Ref<platform::Text>>> _fieldMessages;

    // Kept by the screen.
    platform::Ref<Game::Grid> _grid;
    Algorithm::Grid _gridModel;
    std::vector<::EquationPtr> _equations;
    platform::RoutineHandle _currentCoroutine;
    std::vector<platform::Ref<platform::Button>> _buttons;
    platform::Ref<platform::Button> _runningEnumeratorButton;
    bool _jobRunning = false;
    std::string _jobName;
    std::function<std::string()> _jobDone;
    std::function<std::string()> _jobGaveUp;
    int _jobAttempts = 0;
    // The action's own progress within the attempt ("" when it has none), and frames worked.
    std::string _jobDetail;
    int _jobTicks = 0;
    std::string _status;
    StatusKind _statusKind = StatusKind::Info;
    // What was last saved or loaded and its number (0 once a new layout replaced it),
    // and the request and board of the last question asked.
    PuzzleInfo _kept;
    int _shownLevel = 0;
    std::string _askedFor;
    PuzzleInfo _askedBoard;
    // Levels put in the running catalogue by a Save whose write failed, and
    // whether the file held that number before: the file is what Save speaks of.
    std::map<int, bool> _unwritten;
};

} // namespace Game::LevelEditor
