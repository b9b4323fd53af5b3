/*
 * Drives the level editor screen: reads its fields, lays out and fills puzzles, lets blanks be
 * marked, and stores, loads or plays levels. A puzzle lives in two places that must agree: the
 * model holds the equations and the board's cells hold the values and blank marks, and a save
 * takes its equations from the first and its cells from the second. Laying out and loading resize
 * the board, rebuild the model and its stored records, then colour the holders; filling replaces
 * the cells afterwards. Long work runs as one repeating job at a time, advanced a slice per frame,
 * while the per-frame update keeps counters and buttons in step. Operations that would drop or
 * overwrite work ask first and go ahead when repeated on an unchanged board.
 */
#include "generator/editor/LevelGenerator.h"

#include <climits>
#include <exception>
#include <limits>
#include <memory>

#include "board/BoardPrefabs.h"
#include "board/CellHolder.h"
#include "board/Grid.h"
#include "board/MemberCell.h"
#include "flow/GameManager.h"
#include "generator/GridEquationGenerator.h"
#include "generator/PuzzleConversion.h"
#include "generator/editor/CatalogueFile.h"
#include "generator/editor/DecimalText.h"
#include "generator/editor/EditorDump.h"
#include "generator/editor/EditorJobs.h"
#include "generator/editor/EditorNavigation.h"
#include "generator/editor/LevelPanel.h"
#include "generator/editor/SavePolicy.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/WorkSlice.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "puzzle/Levels.h"
#include "puzzle/SimpleEquationCalculator.h"

namespace Game::LevelEditor {

using platform::Vector2Int;

namespace {

// Only one side has to reach this length, since an equation may run along a row or a column: 5 x 3
// is accepted, 4 x 4 is refused.
constexpr int MIN_EQUATION_SIDE = 5;

using EditorFields::BOX_COUNT;
using EditorFields::EQUATION_COUNT;
using EditorFields::LEVEL;
using EditorFields::MAX_VALUE;
using EditorFields::X_SIZE;
using EditorFields::Y_SIZE;
using EditorNavigation::LevelExists;
using EditorStatus::CoordinateText;

void DisableOutline(platform::GameObject* go) {
    if (auto* outline = go->GetComponentInChildren<platform::Outline>(true)) outline->SetEnabled(false);
}

} // namespace

// One link shared by every editor in the process, built on first use and handed out by reference
// so its two functions can be replaced. A requested level of -1 means the game asked for none, and
// an empty playGame means there is no game scene to start.
LevelGenerator::GameLink& LevelGenerator::Link() {
    static GameLink link{
        [] {
            const auto& data = MyGame::GameManager::GetLoadGameData();
            return data ? data->Level : -1;
        },
        [](int level) { MyGame::GameManager::LoadGame(::LoadGameData{level}, true, 1.0f); },
    };
    return link;
}

// --- Wiring

void LevelGenerator::SetGrid(Game::Grid* grid) { _grid = grid; }

void LevelGenerator::SetProbabilitySliders(platform::Slider* plus, platform::Slider* minus, platform::Slider* multiply,
                                           platform::Slider* divide) {
    _plusProbabilitySlider = plus;
    _minusProbabilitySlider = minus;
    _multiplyProbabilitySlider = multiply;
    _divideProbabilitySlider = divide;
}

// Pairs have to be registered before Awake runs, because Awake goes through the list once to hook
// up the clearing of complaints. A pair added later still shows complaints but does not lose them
// on typing.
void LevelGenerator::SetFieldMessage(platform::InputField* field, platform::Text* message) {
    if (field) _fieldMessages.emplace_back(field, message);
}

void LevelGenerator::Awake() {
    EditorDump::EnsureRegistered();
    // The handlers hold a Ref and test it at the click instead of capturing the raw pointer, as a
    // button may outlive this component.
    platform::Ref<LevelGenerator> self(this);
    auto bind = [&](const platform::Ref<platform::Button>& button, void (*call)(LevelGenerator&)) {
        if (auto* b = button.Get()) b->OnClick().Subscribe([self, call] {
            if (self) call(*self.Get());
        });
    };
    bind(_saveButton, [](LevelGenerator& g) { g.Save(); });
    bind(_loadButton, [](LevelGenerator& g) { g.Load(); });
    bind(_playButton, [](LevelGenerator& g) { g.PlayGame(); });

    // Collected once, so a button created under this object later is not switched by UpdateButtons
    // unless it is one of those that method names itself.
    for (auto* button : GetGameObject()->GetComponentsInChildren<platform::Button>(true)) _buttons.emplace_back(button);

    for (auto& [field, message] : _fieldMessages) {
        auto* input = field.Get();
        if (!input) continue;
        // Copied out of the loop's pair, so the handler owns its own reference and does not depend
        // on the list's storage.
        platform::Ref<platform::Text> label = message;
        // A corrected field loses its complaint as soon as it changes.
        input->OnValueChanged().Subscribe([label](const std::string&) {
            if (label) label->SetText("");
        });
    }
}

void LevelGenerator::Start() { LoadLevelIfFromGame(); }

void LevelGenerator::Update() {
    UpdateCounters();
    UpdateButtons();
}

// Found on first use and remembered, so a board set through SetGrid takes precedence over one
// found among the children. Callers still have to handle null.
Game::Grid* LevelGenerator::GetGrid() {
    if (!_grid) _grid = GetGameObject()->GetComponentInChildren<Game::Grid>(true);
    return _grid.Get();
}

// --- Fields and messages

std::optional<int> LevelGenerator::PeekField(platform::InputField* field) const {
    // Silent on bad text, unlike ReadField: UpdateButtons calls this each frame, and a reader that
    // reported would overwrite the status line and fill the log while the designer types.
    if (!field) return std::nullopt;
    return ParseDecimal(field->GetText());
}

// Reads a field for an operation the designer asked for, so failures are reported. The message
// under the field is set in either case, which also clears an old complaint when the text is now
// good.
std::optional<int> LevelGenerator::ReadField(platform::InputField* field, const FieldRule& rule) {
    if (!field) {
        Refuse(EditorFields::MissingField(rule));
        return std::nullopt;
    }
    auto check = EditorFields::Check(field->GetText(), rule);
    ShowFieldMessage(field, check.fieldMessage);
    if (!check.value) Refuse(check.refusal);
    return check.value;
}

void LevelGenerator::SetFieldText(platform::InputField* field, const std::string& text) {
    if (field) field->SetText(text);
}

void LevelGenerator::ShowFieldMessage(platform::InputField* field, const std::string& message) {
    for (auto& [input, label] : _fieldMessages)
        if (input == field && label) label->SetText(message);
}

// The text and its kind are kept here as well as on the label, so StatusMessage answers even on a
// screen without a status label.
void LevelGenerator::SetStatus(const std::string& message, StatusKind kind) {
    _status = message;
    _statusKind = kind;
    if (auto* text = _statusText.Get()) {
        text->SetText(message);
        text->SetColor(EditorStatus::ColorOf(kind));
    }
}

// For requests that are turned down, not for lost work: the status becomes a warning and the same
// text goes to the log.
void LevelGenerator::Refuse(const std::string& message) {
    SetStatus(message, StatusKind::Warning);
    platform::Log::Warning("Level editor: " + message);
}

std::string LevelGenerator::StatusMessage() const { return _status; }

std::string LevelGenerator::EquationCounterText() const {
    auto* text = _equationCountText.Get();
    return text ? text->GetText() : std::string();
}

std::string LevelGenerator::BoxCounterText() const {
    auto* text = _boxCountText.Get();
    return text ? text->GetText() : std::string();
}

std::string LevelGenerator::FieldMessage(platform::InputField* field) const {
    for (const auto& [input, label] : _fieldMessages)
        if (input == field && label) return label->GetText();
    return {};
}

void LevelGenerator::ShowInList(int level) {
    if (auto* panel = platform::Engine::Current().FindObjectOfType<LevelPanel>()) panel->ScrollToLevel(level);
}

// --- Running state

bool LevelGenerator::IsEnumeratorRunning() const { return _jobRunning; }

void LevelGenerator::SetIsEnumeratorRunning(bool running) {
    _jobRunning = running;
    if (auto* effect = _runningEffect.Get()) effect->SetActive(running);
}

// The running flag follows the button: null means no job. A job started without a button therefore
// needs the flag set separately, as StartJob does.
void LevelGenerator::SetRunningEnumeratorButton(platform::Button* button) {
    _runningEnumeratorButton = button;
    SetIsEnumeratorRunning(button != nullptr);
}

// --- Board

std::vector<MemberCell*> LevelGenerator::BoardCells() {
    std::vector<MemberCell*> cells;
    if (auto* grid = GetGrid())
        for (const auto& tile : grid->Tiles())
            if (tile)
                if (auto* cell = dynamic_cast<MemberCell*>(tile->Item())) cells.push_back(cell);
    return cells;
}

// Null covers three cases alike: no board, a coordinate without a holder, and a holder with no
// number cell in it.
MemberCell* LevelGenerator::CellAt(Vector2Int coordinate) {
    auto* grid = GetGrid();
    CellHolder* holder = grid ? (*grid)[coordinate] : nullptr;
    return holder ? dynamic_cast<MemberCell*>(holder->Item()) : nullptr;
}

// The model is the first source. Counting "=" cells is the fallback for a board whose model has no
// equations, and works because each equation has one such cell.
int LevelGenerator::EquationCount() {
    if (!_gridModel.Equations().empty()) return static_cast<int>(_gridModel.Equations().size());
    int count = 0;
    for (auto* cell : BoardCells())
        if (cell->Value() == "=") ++count;
    return count;
}

bool LevelGenerator::GenerateGrid() {
    // Both fields are read before either is tested, so two bad entries each get their complaint;
    // the status line keeps the later refusal.
    auto x = ReadField(_xSizeIF.Get(), X_SIZE);
    auto y = ReadField(_ySizeIF.Get(), Y_SIZE);
    if (!x || !y) return false;
    GenerateGrid({*x, *y});
    return true;
}

// Resets holders to the empty colour, so callers that want equation colours must call
// RefreshEquationColors afterwards. The model is not touched here and has to be resized by the
// caller.
void LevelGenerator::GenerateGrid(Vector2Int size) {
    auto* grid = GetGrid();
    if (!grid) {
        platform::Log::Error("Level editor '" + GetGameObject()->Path() + "' has no board");
        return;
    }
    grid->ReSizeBoard(size);
    for (const auto& tile : grid->Tiles()) {
        if (!tile) continue;
        tile->SetColor(EMPTY_HOLDER_COLOR);
        DisableOutline(tile->GetGameObject());
    }
}

// Must run before cells are created, because CreateCell copies its holder's colour into the cell's
// background. Where two equations cross, the shared holder keeps the colour of the later one.
void LevelGenerator::RefreshEquationColors() {
    auto* grid = GetGrid();
    if (!grid) return;
    for (const auto& record : _equations) {
        platform::Color color;
        color.r = platform::Random::Value();
        color.g = platform::Random::Value();
        color.b = platform::Random::Value();
        color.a = platform::Random::Range(0.5f, 0.8f);
        for (Vector2Int c : record->Coordinates())
            if (CellHolder* holder = (*grid)[c]) holder->SetColor(color);
    }
}

// Makes one cell inside the holder at the coordinate and registers it as the holder's item, which
// is how BoardCells, CellAt and CurrentPuzzle find it. Highlight is the blank mark, the opposite
// of isFixed: a fixed cell starts unhighlighted. Returns null, after logging, when there is no
// holder or the template lacks a number cell.
MemberCell* LevelGenerator::CreateCell(Vector2Int coordinate, const std::string& value, bool isFixed) {
    auto* grid = GetGrid();
    CellHolder* holder = grid ? (*grid)[coordinate] : nullptr;
    if (!holder) {
        platform::Log::Error("Level editor: no board holder at " + CoordinateText(coordinate) + " for a cell");
        return nullptr;
    }
    const platform::Prefab& prefab = _cellPrefab ? _cellPrefab : BoardPrefabs::MemberCell();
    platform::GameObject* go = platform::Instantiate(prefab, holder->GetGameObject());
    auto* cell = go ? go->GetComponent<MemberCell>() : nullptr;
    if (!cell) {
        platform::Log::Error("Level editor: the cell template made no number cell");
        // The object already hangs under the holder, so it is removed at once instead of staying
        // there without being registered.
        if (go) platform::DestroyImmediate(go);
        return nullptr;
    }
    cell->SetSize(holder->Size().x);
    holder->SetItem(cell);
    cell->SetBgColor(holder->GetColor());
    cell->SetTextColor(platform::Color::Black());
    cell->SetValue(value);
    // A long number is drawn smaller rather than over its neighbours.
    if (auto* text = go->GetComponentInChildren<platform::Text>(true)) {
        // A tenth of the holder stays free as margin. With a holder 100 wide the room is 90, so
        // text measuring 120 at font size 40 is set to 40 * 90 / 120 = 30.
        const float room = holder->Size().x * 0.9f;
        const float width = text->PreferredWidth();
        if (width > room && room > 0) text->SetFontSize(text->FontSize() * room / width);
    }
    platform::Ref<LevelGenerator> self(this);
    cell->PointerDown.Subscribe([self](Cell* c) {
        if (self) self->CellOnPointerDown(c);
    });
    cell->SetHighlight(!isFixed);
    DisableOutline(go);
    return cell;
}

// A click turns a given number into a blank or back. The mark on the cell is the sole record of
// it, so the blank counter and the next save pick it up without further steps.
void LevelGenerator::CellOnPointerDown(Cell* cell) {
    if (cell) cell->SetHighlight(!cell->Highlight());
}

void LevelGenerator::ClearCells() {
    auto* grid = GetGrid();
    if (!grid) return;
    // At once, so the counters and a save in this same frame see only the new cells.
    for (const auto& tile : grid->Tiles()) {
        if (!tile) continue;
        // Searches the holder's children instead of taking only its item, so a cell that is no
        // longer registered goes too. Clearing the item afterwards keeps the holder from pointing
        // at a destroyed cell.
        for (auto* cell : tile->GetGameObject()->GetComponentsInChildren<MemberCell>(true))
            platform::DestroyImmediate(cell->GetGameObject());
        tile->SetItem(nullptr);
    }
}

// --- Layout and filling

bool LevelGenerator::Generate() {
    // All three fields are read before the test, so each wrong one is marked in a single press.
    auto x = ReadField(_xSizeIF.Get(), X_SIZE);
    auto y = ReadField(_ySizeIF.Get(), Y_SIZE);
    auto n = ReadField(_equationCountIF.Get(), EQUATION_COUNT);
    if (!x || !y || !n) return false;
    return GenerateWith({*x, *y}, *n);
}

// Lays out one attempt and reports how many equations were placed. Placing fewer than asked still
// returns true: the repeating job decides through its own condition whether to try again. False
// means there is no point in repeating as things stand.
bool LevelGenerator::GenerateWith(Vector2Int size, int count) {
    if (size.x < MIN_EQUATION_SIDE && size.y < MIN_EQUATION_SIDE) {
        Refuse("An equation needs 5 cells in a row or a column: make X Size or Y Size at least 5");
        return false;
    }
    GenerateGrid(size);
    auto* grid = GetGrid();
    if (!grid) return false;
    // Takes the size the board ended up with, not the one requested, so model coordinates and
    // board holders match.
    _gridModel.ResizeGrid(grid->Size());
    // Covers both producing and executing the commands. A throw part way would leave a half-built
    // model, so the model and the stored records are emptied together.
    try {
        auto steps = _gridModel.Generate(count);
        for (auto& command : steps)
            if (command) command->Execute();
    } catch (const std::exception& e) {
        _gridModel.Reset();
        _equations.clear();
        Refuse(std::string("The layout failed: ") + e.what());
        return false;
    }
    _equations = Algorithm::ToStoredEquations(_gridModel);
    // Zero is no level number, so the new layout counts as belonging to no stored level. Saving it
    // as Level 3 when that level exists then asks before replacing it.
    _shownLevel = 0;
    RefreshEquationColors();
    const int placed = static_cast<int>(_equations.size());
    SetStatus("Laid out " + std::to_string(placed) + " of " + EditorStatus::Count(count, "equation", "equations"));
    return true;
}

bool LevelGenerator::GenerateEquations() { return FillEquations(); }

struct LevelGenerator::Filling {
    // Steps before the generator they run in, so they are destroyed first.
    std::unique_ptr<Algorithm::GridEquationGenerator> generator;
    Algorithm::StepSequence<int> steps;
};

// Advances one filling by a slice and says whether to call again. The first call builds the
// generator, later calls continue its steps, and reaching an end releases both, so the same
// Filling passed in again starts a new attempt. On success the board's cells are rebuilt from the
// model; on failure the old cells stay.
LevelGenerator::Work LevelGenerator::FillStep(Filling& filling, const platform::WorkSlicePolicy& policy) {
    if (!filling.generator) {
        if (_gridModel.Equations().empty()) {
            Refuse("Nothing to fill: generate a layout or load a level first");
            return Work::Failed;
        }
        // The sliders are read when a filling begins, so moving one affects the next attempt, not
        // the one under way. A missing slider counts as 0.5.
        auto weight = [](const platform::Ref<platform::Slider>& slider) { return slider ? slider->Value() : 0.5f; };
        Algorithm::GridEquationGenerator::WeightMap map{{"+", weight(_plusProbabilitySlider)},
                                                        {"-", weight(_minusProbabilitySlider)},
                                                        {"x", weight(_multiplyProbabilitySlider)},
                                                        {"/", weight(_divideProbabilitySlider)}};
        filling.generator = std::make_unique<Algorithm::GridEquationGenerator>(_gridModel.Equations(), map);
        filling.steps = filling.generator->TryRunInSteps();
    }
    // The steps run inside the generator and refer to it, so they are dropped before it is
    // destroyed.
    auto finish = [&filling] {
        filling.steps = {};
        filling.generator.reset();
    };
    platform::WorkSlice slice(policy);
    bool more = true;
    try {
        // The slice is tested after a step, so each call makes at least one step of progress even
        // when its time is already spent.
        do {
            more = filling.steps.MoveNext();
            if (more) _jobDetail = EditorJobs::FillDetail(filling.steps.Current());
        } while (more && !slice.Spent());
    } catch (const std::exception& e) {
        finish();
        Refuse(std::string("The filling failed: ") + e.what());
        return Work::Failed;
    }
    if (more) return Work::More;
    // Both results are read before finish, which destroys the generator holding them.
    const bool filled = filling.generator->Filled();
    const int attempts = filling.generator->Attempts();
    finish();
    if (!filled) {
        Refuse("Could not make every equation right in " + std::to_string(attempts) +
               " attempts: generate another layout or change the operator weights");
        return Work::Failed;
    }
    // Old cells go first, so no holder ends up with two. New cells are created fixed, so earlier
    // blank marks are gone and have to be picked again.
    ClearCells();
    for (const auto& cell : _gridModel.CurrentCells())
        CreateCell(cell->Holder()->Coordinate(), cell->Value, true);
    SetStatus("Filled " + std::to_string(_gridModel.Equations().size()) + " equations");
    return Work::Done;
}

bool LevelGenerator::FillEquations() {
    Filling filling;
    // In one go: a slice with no end.
    return FillStep(filling, platform::WorkSlicePolicy{0, std::numeric_limits<int>::max()}) == Work::Done;
}

// The filling job's end condition: each number on the board must lie between 1 and maxValue. With
// a maximum of 99, "99" passes, while "100", "0" and an empty text fail, as does a position
// without a cell. It reads the board, so it is meaningful only after the new cells are in place.
bool LevelGenerator::NumbersWithin(int maxValue) {
    for (const auto& record : _equations) {
        for (Vector2Int c : record->NumberCells()) {
            MemberCell* cell = CellAt(c);
            if (!cell) return false;
            if (cell->Value() == "=") continue;
            auto v = ParseDecimal(cell->Value());
            if (!v || *v <= 0 || *v > maxValue) return false;
        }
    }
    return true;
}

// --- Blanks and checks

void LevelGenerator::PickBoxes() {
    auto n = ReadField(_boxCountIF.Get(), BOX_COUNT);
    if (!n) return;
    auto cells = BoardCells();
    if (cells.empty()) {
        Refuse("Nothing to pick from: fill the layout first");
        return;
    }
    // Previous blanks are cleared first, so the result is a fresh choice and not an addition to
    // hand-made marks.
    for (auto* cell : cells) cell->SetHighlight(false);
    int picked = 0;
    // Only positions that have a cell are counted, so the reported number is what the board really
    // shows and can be below the number asked for.
    for (Vector2Int c : Algorithm::PickBoxes(_gridModel, _equations, *n)) {
        if (MemberCell* cell = CellAt(c)) {
            cell->SetHighlight(true);
            ++picked;
        }
    }
    SetStatus("Picked " + std::to_string(picked) + " blanks");
}

void LevelGenerator::CheckAllEquations() {
    int wrong = 0;
    // What the board shows is what gets saved, so that is what is checked:
    // a loaded level has its numbers on the board only.
    for (const auto& equation : _gridModel.Equations()) {
        std::vector<std::string> values;
        for (Vector2Int c : equation->Coordinates()) {
            MemberCell* cell = CellAt(c);
            values.push_back(cell ? cell->Value() : std::string());
        }
        bool right = false;
        try {
            // Values 0 to 2 are the calculation and value 4 its result: 3, +, 4, =, 7 is right
            // because 3 + 4 gives 7. Text that makes the calculation or the parsing throw counts
            // as a wrong equation and does not end the check.
            right = values.size() == 5 && SimpleEquationCalculator::Calculate({values[0], values[1], values[2]}) ==
                                              SimpleEquationCalculator::ParseNumber(values[4]);
        } catch (const std::exception&) {
            right = false;
        }
        if (!right) {
            ++wrong;
            platform::Log::Info("Result:" + CoordinateText(equation->Coordinate()));
        }
    }
    // With no equation none is wrong, so the check passes.
    if (wrong == 0) {
        platform::Log::Info("All Equations are correct");
        SetStatus(_gridModel.Equations().empty() ? "All Equations are correct (there are none yet)"
                                                 : "All Equations are correct");
    } else {
        SetStatus(EditorStatus::Count(wrong, "equation is", "equations are") +
                  " not right (their coordinates are in the log)");
    }
}

// --- Per frame

void LevelGenerator::UpdateCounters() {
    if (auto* text = _equationCountText.Get()) text->SetText(std::to_string(EquationCount()));
    if (auto* text = _boxCountText.Get()) {
        // Shown as blanks over numbers. For 3 + 4 = 7 with the 7 marked as blank the label reads
        // "1/3": the operator and "=" are cells but do not parse as numbers.
        int blanks = 0;
        int numbers = 0;
        for (auto* cell : BoardCells()) {
            if (cell->Highlight()) ++blanks;
            if (ParseDecimal(cell->Value())) ++numbers;
        }
        text->SetText(std::to_string(blanks) + "/" + std::to_string(numbers));
    }
}

// Runs each frame and sets all states anew, so no other code has to restore a button after a job
// or an edit.
void LevelGenerator::UpdateButtons() {
    auto set = [](const platform::Ref<platform::Button>& button, bool on) {
        if (auto* b = button.Get()) b->SetInteractable(on);
    };
    if (IsEnumeratorRunning()) {
        // During a job only its own button, which then acts as a stop, and the Stop button can be
        // pressed. Stop is also set on its own because it may lie outside the collected children.
        for (const auto& button : _buttons)
            set(button, button == _runningEnumeratorButton || button == _stopButton);
        set(_stopButton, true);
        return;
    }
    // Everything is enabled first and the exceptions follow, so this order matters: the
    // level-dependent buttons are switched off again below.
    for (const auto& button : _buttons) set(button, true);
    set(_stopButton, false);
    if (auto level = PeekField(_levelIF.Get())) {
        // For the neighbours the limit is tested before the lookup, since adding 1 at INT_MAX or
        // subtracting 1 at INT_MIN would overflow.
        const int l = *level;
        const bool exists = LevelExists(l);
        set(_loadButton, exists);
        set(_playButton, exists);
        // Save itself says why a number below 1 cannot be a level.
        set(_saveButton, true);
        set(_nextLevelButton, l < INT_MAX && LevelExists(l + 1));
        set(_previousButton, l > INT_MIN && LevelExists(l - 1));
    } else {
        set(_nextLevelButton, false);
        set(_previousButton, false);
        set(_loadButton, false);
        set(_saveButton, false);
        set(_playButton, false);
    }
}

// --- Storing and loading

PuzzleInfo LevelGenerator::CurrentPuzzle() {
    // Without a board the result is an empty puzzle. A layout that has not been filled gives
    // equations but no holders, which HasUnsavedChanges relies on.
    PuzzleInfo info;
    auto* grid = GetGrid();
    if (!grid) return info;
    info.gridSize = grid->Size();
    // Tiles run row by row from the top, left to right: the stored order.
    for (const auto& tile : grid->Tiles()) {
        if (!tile) continue;
        if (auto* cell = dynamic_cast<MemberCell*>(tile->Item()))
            info.holders.push_back(HolderInfo{tile->Coordinate(), cell->Value(), !cell->Highlight()});
    }
    info.equations = Algorithm::ToStoredEquations(_gridModel);
    return info;
}

// Stores the board under the number in the field: refusals first, then at most one question, then
// the running catalogue, then the file. The editor's notion of what is kept changes only after the
// file was written, so a failed write leaves the board counted as it was before.
bool LevelGenerator::Save() {
    auto level = ReadField(_levelIF.Get(), LEVEL);
    if (!level) return false;
    const std::string name = "Level " + std::to_string(*level);
    PuzzleInfo info = CurrentPuzzle();
    if (auto refusal = SavePolicy::Refuses(info, name)) {
        if (refusal->error) {
            // Shown as an error, but logged as a warning like other refusals.
            SetStatus(refusal->message, StatusKind::Error);
            platform::Log::Warning("Level editor: " + refusal->message);
        } else {
            Refuse(refusal->message);
        }
        return false;
    }
    auto warnings = SavePolicy::Warnings(info, *level);

    auto levels = Levels::Default();
    // A number whose last write failed is only in the running catalogue: the file still holds what it held.
    const auto unwritten = _unwritten.find(*level);
    const bool replacing = unwritten != _unwritten.end() ? unwritten->second : !levels->GetLevel(*level).IsEmpty();
    // Saving over another level than the one shown is most likely a number left in the field
    // (over one this editor failed to write, it is that same work again).
    const bool overOther = replacing && _shownLevel != *level && unwritten == _unwritten.end();
    // One question for both, so the second press saves.
    if (overOther || !warnings.empty()) {
        if (!AskOnce("save " + name, SavePolicy::Question(name, *level, overOther, warnings))) {
            // The question names the first; the rest are here.
            for (std::size_t i = 1; i < warnings.size(); ++i) platform::Log::Warning("Level editor: " + warnings[i]);
            return false;
        }
    }
    // The running catalogue is changed before the write, because the file is written from it as a
    // whole. After a failed write the level is therefore in memory but not in the file.
    levels->AddOrUpdateLevel(info, *level);
    std::string error;
    if (!CatalogueFile::Save(*levels, &error)) {
        const std::string message = SavePolicy::WriteFailure(*levels, name, error);
        SetStatus(message, StatusKind::Error);
        platform::Log::Error("Level editor: " + message);
        // Remembers whether the file held this level before the failure. If a new Level 12 fails
        // to write, the running catalogue has it from then on, but the next try still reports it
        // as new, not as replaced.
        _unwritten.emplace(*level, replacing);
        return false;
    }
    // The whole catalogue is in the file now, earlier failures included.
    _unwritten.clear();
    // Looked for only after the write, so a gap in the numbering is reported with the result and
    // does not hold up the save.
    if (auto gap = SavePolicy::GapWarning(*levels, *level)) warnings.insert(warnings.begin(), *gap);

    const std::string message = SavePolicy::SavedMessage(replacing, name, warnings);
    for (const auto& warning : warnings) platform::Log::Warning("Level editor: " + warning);
    SetStatus(message, warnings.empty() ? StatusKind::Info : StatusKind::Warning);
    _kept = info;
    _shownLevel = *level;
    ShowInList(*level);
    return true;
}

// A board without cells never counts as unsaved work, so a bare layout can be replaced without a
// question.
bool LevelGenerator::HasUnsavedChanges() {
    const PuzzleInfo now = CurrentPuzzle();
    return !now.holders.empty() && !SavePolicy::SamePuzzle(now, _kept);
}

bool LevelGenerator::MayDiscard(const std::string& again) {
    if (!HasUnsavedChanges()) {
        // With nothing to lose, an earlier question is withdrawn, so it cannot be taken as the
        // answer to a later one.
        _askedFor.clear();
        return true;
    }
    return AskOnce(again, "The board has changes that are not saved: press Save to keep them, or " + again +
                              " again to drop them");
}

// True only when the same request comes again with the board unchanged. Saving over Level 7 asks
// at the first press and goes ahead at the second; marking a blank in between, or making another
// request that asks, leads to a new question.
bool LevelGenerator::AskOnce(const std::string& request, const std::string& message) {
    const PuzzleInfo now = CurrentPuzzle();
    if (_askedFor == request && SavePolicy::SamePuzzle(now, _askedBoard)) {
        _askedFor.clear();
        return true;
    }
    _askedFor = request;
    _askedBoard = now;
    Refuse(message);
    return false;
}

bool LevelGenerator::Load() {
    if (IsEnumeratorRunning()) {
        Refuse("Stop the running job before loading a level");
        return false;
    }
    auto level = ReadField(_levelIF.Get(), LEVEL);
    if (!level) return false;
    return LoadLevel(*level, "press Load");
}

// Shows a stored level in the editor. The existence check, the check that it fits this screen and
// the question about unsaved work all come before the first change, so a refused load leaves
// board, model and fields in place. The text in again is both the wording of the question and the
// key by which its repetition is recognised.
bool LevelGenerator::LoadLevel(int level, const std::string& again) {
    const std::string name = "Level " + std::to_string(level);
    Level lv = Levels::Default()->GetLevel(level);
    if (lv.IsEmpty()) {
        ShowFieldMessage(_levelIF.Get(), "No such level");
        Refuse("There is no " + name + " to load");
        return false;
    }
    const Vector2Int size = lv.info.gridSize;
    const std::string problem = EditorNavigation::EditProblem(lv.info);
    if (!problem.empty()) {
        Refuse(name + " cannot be edited here: " + problem);
        return false;
    }
    if (!MayDiscard(again)) return false;

    SetFieldText(_levelIF.Get(), std::to_string(level));
    int blanks = 0;
    for (const auto& holder : lv.info.holders)
        if (!holder.isFixed) ++blanks;
    SetFieldText(_xSizeIF.Get(), std::to_string(size.x));
    SetFieldText(_ySizeIF.Get(), std::to_string(size.y));
    SetFieldText(_equationCountIF.Get(), std::to_string(lv.info.equations.size()));
    SetFieldText(_boxCountIF.Get(), std::to_string(blanks));

    GenerateGrid(size);
    _gridModel.Reset();
    _gridModel.ResizeGrid(size);
    _gridModel.SetEquations(lv.info.equations);
    // Own copies: nothing the editor does may touch the catalogue's records.
    _equations.clear();
    for (const auto& record : lv.info.equations)
        _equations.push_back(::Equation::Create(record->coordinate, record->direction, record->count));
    RefreshEquationColors();
    // Comes after the colouring, since each cell takes its background from its holder.
    for (const auto& holder : lv.info.holders) CreateCell(holder.coordinate, holder.value, holder.isFixed);
    SetStatus("Loaded " + name);
    // Taken from the board and not from the catalogue entry, so later comparisons are between two
    // snapshots made the same way and a level just loaded has no changes.
    _kept = CurrentPuzzle();
    _shownLevel = level;
    ShowInList(level);
    return true;
}

bool LevelGenerator::Load(int level) {
    if (IsEnumeratorRunning()) {
        Refuse("Stop the running job before loading a level");
        return false;
    }
    // The number goes into the field for a missing level only, so that the "No such level"
    // complaint stands under the number it is about. For an existing level LoadLevel fills the
    // field once the load is accepted.
    if (!LevelExists(level)) SetFieldText(_levelIF.Get(), std::to_string(level));
    return LoadLevel(level, "pick Level " + std::to_string(level));
}

void LevelGenerator::NextLevel() {
    if (IsEnumeratorRunning()) return;
    auto level = PeekField(_levelIF.Get());
    if (!level || *level == INT_MAX) return;
    if (!LevelExists(*level + 1)) {
        Refuse("There is no level " + std::to_string(*level + 1));
        return;
    }
    // The field moves on only once the level is shown.
    LoadLevel(*level + 1, "press Next Level");
}

void LevelGenerator::PreviousLevel() {
    if (IsEnumeratorRunning()) return;
    auto level = PeekField(_levelIF.Get());
    if (!level || *level == INT_MIN) return;
    if (!LevelExists(*level - 1)) {
        Refuse("There is no level " + std::to_string(*level - 1));
        return;
    }
    LoadLevel(*level - 1, "press Previous Level");
}

// The question about unsaved work is the last check, so the designer is not asked to drop changes
// for a level that could not be played anyway.
bool LevelGenerator::PlayGame() {
    auto level = ReadField(_levelIF.Get(), LEVEL);
    if (!level) return false;
    if (!LevelExists(*level)) {
        Refuse("There is no level " + std::to_string(*level) + " to play: save it first");
        return false;
    }
    auto& link = Link();
    if (!link.playGame) {
        Refuse("Playing from the editor needs the game scene, which this build does not have");
        return false;
    }
    // Play starts the stored level: what the board shows beyond it would be lost.
    if (!MayDiscard("press Play")) return false;
    link.playGame(*level);
    return true;
}

// Opens the level the game was on when the editor was entered. Zero or less means none, and the
// editor starts empty. The number goes through the field because Load reads it from there.
void LevelGenerator::LoadLevelIfFromGame() {
    auto& link = Link();
    const int level = link.requestedLevel ? link.requestedLevel() : -1;
    if (level <= 0) return;
    SetFieldText(_levelIF.Get(), std::to_string(level));
    Load();
}

// --- Repeating jobs

void LevelGenerator::OnClickGeneratePuzzle() {
    if (IsEnumeratorRunning()) {
        StopEnumerator();
        return;
    }
    auto x = ReadField(_xSizeIF.Get(), X_SIZE);
    auto y = ReadField(_ySizeIF.Get(), Y_SIZE);
    auto n = ReadField(_equationCountIF.Get(), EQUATION_COUNT);
    if (!x || !y || !n) return;
    const Vector2Int size{*x, *y};
    const int wanted = *n;
    // Holding the left Control key makes a single layout in this frame, without repeating until
    // the wanted count is reached.
    if (platform::Engine::Current().GetInput().KeyHeld(platform::Key::LeftControl)) {
        GenerateWith(size, wanted);
        return;
    }
    // A layout may place fewer equations than asked, so it is repeated: with 8 wanted and 6 placed
    // the condition fails and another attempt follows. The closures read the attempt count when
    // called, so the messages carry the final number.
    StartJob(
        _generatePuzzleButton.Get(), "Generating layouts",
        [this, size, wanted] { return GenerateWith(size, wanted) ? Work::Done : Work::Failed; },
        [this, wanted] { return EquationCount() >= wanted; },
        [this, wanted] { return EditorJobs::LayoutDone(wanted, _jobAttempts); },
        [this, wanted, size] { return EditorJobs::LayoutGaveUp(_jobAttempts, size, wanted, EquationCount()); });
}

void LevelGenerator::OnClickGenerateEquation() {
    if (IsEnumeratorRunning()) {
        StopEnumerator();
        return;
    }
    if (_gridModel.Equations().empty()) {
        Refuse("Nothing to fill: generate a layout or load a level first");
        return;
    }
    // Shared ownership because the action is stored in a std::function, which must be copyable,
    // while a Filling holds a unique_ptr. It also keeps the half-done filling alive between
    // frames.
    auto filling = std::make_shared<Filling>();
    auto fill = [this, filling] { return FillStep(*filling, platform::WorkSlicePolicy::Current()); };
    if (platform::Engine::Current().GetInput().KeyHeld(platform::Key::LeftControl)) {
        // One filling in this frame, and no job.
        GenerateEquations();
        return;
    }
    auto maxValue = ReadField(_maxValueIF.Get(), MAX_VALUE);
    if (!maxValue) return;
    const int max = *maxValue;
    // An attempt can make every equation right and still contain a number above the maximum; the
    // condition then sends the job into another filling.
    StartJob(
        _generateEquationButton.Get(), "Filling", fill, [this, max] { return NumbersWithin(max); },
        [this, max] { return EditorJobs::FillDone(max, _jobAttempts); },
        [this, max] { return EditorJobs::FillGaveUp(_jobAttempts, max); });
}

void LevelGenerator::StartJob(platform::Button* button, const std::string& what, std::function<Work()> action,
                              std::function<bool()> until, std::function<std::string()> done,
                              std::function<std::string()> gaveUp) {
    _jobName = what;
    _jobDone = std::move(done);
    _jobGaveUp = std::move(gaveUp);
    // Counters and detail are reset before the routine starts, because its first attempt runs at
    // once and already shows them.
    _jobAttempts = 0;
    _jobDetail.clear();
    _jobTicks = 0;
    SetRunningEnumeratorButton(button);
    // Set explicitly, since the call above leaves the flag off when the button is null.
    SetIsEnumeratorRunning(true);
    auto handle = StartRoutine(RunEnumerator(std::move(action), std::move(until), JOB_DELAY));
    // The first attempt runs inside StartRoutine and may already have ended the job.
    _currentCoroutine = IsEnumeratorRunning() ? handle : platform::RoutineHandle{};
}

// One attempt per round: run the action slice by slice, wait, then test the condition. Both
// functions are taken by value because the routine lives on across frames, after the caller's
// objects are gone. Without a condition a single successful attempt ends the job.
platform::Routine LevelGenerator::RunEnumerator(std::function<Work()> action, std::function<bool()> until,
                                                float delay) {
    for (;;) {
        ++_jobAttempts;
        _jobDetail.clear();
        Work work = RunJobAction(action);
        while (work == Work::More) {
            co_await platform::NextFrame();
            work = RunJobAction(action);
        }
        // RunJobAction has already ended the job and the reason is on the status line, so nothing
        // more is said here.
        if (work == Work::Failed) co_return;
        if (!until) {
            EndJob("");
            co_return;
        }
        co_await platform::WaitSeconds(delay);
        if (until()) {
            EndJob(_jobDone ? _jobDone() : std::string());
            co_return;
        }
        if (_jobAttempts >= MAX_JOB_ATTEMPTS) {
            const std::string why = _jobGaveUp ? _jobGaveUp() : _jobName + " gave up";
            // Ended with no message, so that the refusal that follows is shown as a warning.
            EndJob("");
            Refuse(why);
            co_return;
        }
    }
}

// Exceptions become a Failed result here, so none escapes into the routine and leaves the job
// marked as running.
LevelGenerator::Work LevelGenerator::RunJobAction(const std::function<Work()>& action) {
    Work work = Work::Failed;
    try {
        work = action();
    } catch (const std::exception& e) {
        Refuse(_jobName + " failed: " + e.what());
    }
    // Counts slices, not attempts, so the marker moves on during a long attempt too.
    ++_jobTicks;
    ShowProgress();
    // The action's own message says why it could not go on.
    if (work == Work::Failed) EndJob("");
    return work;
}

std::string LevelGenerator::JobProgress() const {
    if (!IsEnumeratorRunning()) return {};
    return EditorJobs::Progress(_jobName, _jobAttempts, _jobDetail);
}

void LevelGenerator::ShowProgress() {
    if (auto* text = _runningText.Get()) text->SetText(JobProgress());
    // The marker sweeps across its bar once a second of frames worked: it stands still if the work does.
    if (auto* marker = _runningMarker.Get())
        if (auto* bar = marker->Parent()) {
            auto position = marker->AnchoredPosition();
            position.x = EditorJobs::MarkerCentre(_jobTicks, bar->Size().x, marker->SizeDelta().x);
            marker->SetAnchoredPosition(position);
        }
}

// Common end of each job, whether finished, failed or stopped. It only forgets the routine's
// handle and does not stop it, so code outside the routine has to call StopRoutine first. An empty
// message leaves the status line as it is.
void LevelGenerator::EndJob(const std::string& message) {
    SetRunningEnumeratorButton(nullptr);
    SetIsEnumeratorRunning(false);
    _currentCoroutine = {};
    _jobDetail.clear();
    if (!message.empty()) SetStatus(message);
}

void LevelGenerator::StopEnumerator() {
    // Noted before EndJob clears the flag, so pressing Stop with no job running leaves the last
    // message in place.
    const bool wasRunning = IsEnumeratorRunning();
    if (_currentCoroutine) StopRoutine(_currentCoroutine);
    EndJob(wasRunning ? EditorJobs::Stopped(_jobName, _jobAttempts) : std::string());
}

} // namespace Game::LevelEditor
