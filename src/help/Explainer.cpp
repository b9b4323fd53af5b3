/*
 * Turns steps of the technique solver into sentences for the player and cells to mark on the
 * board. The Started event supplies the puzzle, and ReadScreen combines it with the right numbers
 * now on the grid into a board the solver can take. A hint then goes through WhyOf, which follows
 * the solve until the hinted blank is settled and words the steps that led there, while a nudge
 * asks for the next step alone and words it without its number. Both are shown on the help line
 * and kept for the "explain" dump. The solver works in indices of blanks and equations, which
 * CellsOf turns back into grid coordinates.
 */
#include "help/Explainer.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "board/CellHolder.h"
#include "board/CellPool.h"
#include "board/CrossGridHintController.h"
#include "board/Grid.h"
#include "board/MemberCell.h"
#include "flow/GameController.h"
#include "flow/LevelManager.h"
#include "help/HelpLine.h"
#include "platform/EngineInstance.h"
#include "platform/GameObject.h"
#include "platform/automation/Dump.h"
#include "platform/ui/Button.h"
#include "presets/PresetValue.h"
#include "presets/TextFormat.h"
#include "progress/Statistics.h"

namespace Game::Help {

namespace {
using Reasoning::Technique;
using Tovak::Presets::TextFormat;

std::string TextOf(const char* key, const char* fallback) {
    return Tovak::Presets::PresetValue<std::string>(key, fallback).Value();
}

// The whole text has to be a number: "12" gives 12, while "", "+", "12a" and a value too large for
// int give nothing.
std::optional<int> NumberOf(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

// "a", "a and b", "a, b and c".
std::string Joined(const std::vector<std::string>& parts, const std::string& last) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // With three parts, i = 1 adds ", " and i = 2 adds `last`; with two, i = 1 is already the
        // final part, so only `last` is used.
        if (i > 0) text += i + 1 == parts.size() ? last : ", ";
        text += parts[i];
    }
    return text;
}

nlohmann::json SaidJson(const std::optional<Explainer::Said>& said) {
    if (!said) return nullptr;
    nlohmann::json cells = nlohmann::json::array();
    for (const auto& c : said->cells) cells.push_back({{"x", c.x}, {"y", c.y}});
    return {{"technique", said->technique}, {"text", said->text}, {"cells", cells}, {"equations", said->equations}};
}

void RegisterDump() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::automation::Dump::Register("explain", []() -> nlohmann::json {
        auto* explainer = Explainer::Instance();
        if (!explainer) return nullptr;
        return {{"hint", SaidJson(explainer->LastHint())}, {"nudge", SaidJson(explainer->LastNudge())}};
    });
}
} // namespace

Explainer* Explainer::Instance() { return platform::EngineInstance<Explainer>::Get(); }

void Explainer::SetController(GameController* controller) { _controller = controller; }
void Explainer::SetLine(HelpLine* line) { _line = line; }
void Explainer::SetNudgeButton(platform::Button* button) { _nudgeButton = button; }

// The controller and the button have to be set before this runs: their events are subscribed to
// here and nowhere else.
void Explainer::Awake() {
    platform::EngineInstance<Explainer>::Set(this);
    RegisterDump();
    if (auto* controller = _controller.Get())
        _started = controller->Started.Subscribe([this](const PuzzleInfo& info) { OnStarted(info); });
    if (auto* button = _nudgeButton.Get()) _nudgeClick = button->OnClick().Subscribe([this] { Nudge(); });
}

void Explainer::OnDestroy() {
    if (auto* controller = _controller.Get()) controller->Started.Unsubscribe(_started);
    if (auto* button = _nudgeButton.Get()) button->OnClick().Unsubscribe(_nudgeClick);
    platform::EngineInstance<Explainer>::Clear(this);
}

// The puzzle is kept because ReadScreen needs its holders and solution values throughout the
// level. Clearing _wasHinting makes a hint that is running at the next Update count as a new one.
void Explainer::OnStarted(const PuzzleInfo& info) {
    _puzzle = info;
    _wasHinting = false;
    _lastHint.reset();
    _lastNudge.reset();
}

void Explainer::Update() {
    auto* controller = _controller.Get();
    auto* hints = controller ? controller->HintController() : nullptr;
    const bool hinting = hints && hints->IsHinting();
    // A hint has just set off: its target is still the one it flies to.
    if (hinting && !_wasHinting) ExplainHint();
    // Stored even when ExplainHint gave up early, so a hint gets one attempt, on the frame it is
    // first seen, and is not solved for again on later frames of its flight.
    _wasHinting = hinting;
    if (auto* button = _nudgeButton.Get()) {
        auto* levels = LevelManager::Instance();
        const bool can = levels && levels->CurrentState() == LevelManager::State::Playing;
        if (button->Interactable() != can) button->SetInteractable(can);
    }
}

std::optional<Explainer::Reading> Explainer::ReadScreen() const {
    auto* controller = _controller.Get();
    Grid* grid = controller ? controller->GetGrid() : nullptr;
    if (!grid || _puzzle.holders.empty()) return std::nullopt;
    std::vector<std::pair<platform::Vector2Int, int>> placed;
    for (const auto& holder : _puzzle.holders) {
        // Fixed cells are already in the puzzle that ReadBoard gets; only the other holders are
        // listed as placed.
        if (holder.isFixed) continue;
        CellHolder* on = (*grid)[holder.coordinate];
        auto* cell = on ? dynamic_cast<MemberCell*>(on->Item()) : nullptr;
        // Only a right number is something to reason on from.
        if (!cell || cell->Value() != holder.value) continue;
        if (const auto value = NumberOf(cell->Value())) placed.emplace_back(holder.coordinate, *value);
    }
    Reasoning::BoardRead read = Reasoning::ReadBoard(_puzzle, placed);
    if (!read.problem.empty()) return std::nullopt;
    Reading reading{std::move(read.board), {}};
    reading.known = reading.board.placed;
    // Brought to one entry per blank, because WhyOf indexes this list by blank number. With 5
    // blanks and 3 entries, two empty ones would be added.
    reading.known.resize(reading.board.blanks.size());
    return reading;
}

// The path goes from the solver's equation to its `record`, and from there to the puzzle's
// equation, whose coordinates are added. Indices out of range and empty puzzle equations are
// skipped. A cell is added once, at its first appearance, so a cell that two crossing equations
// share is not listed twice.
std::vector<platform::Vector2Int> Explainer::CellsOf(const Reasoning::Board& board, const std::vector<int>& equations,
                                                     const std::vector<int>& blanks) const {
    std::vector<platform::Vector2Int> cells;
    auto add = [&cells](platform::Vector2Int c) {
        if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
    };
    for (const int e : equations) {
        if (e < 0 || e >= static_cast<int>(board.equations.size())) continue;
        const int record = board.equations[static_cast<std::size_t>(e)].record;
        if (record < 0 || record >= static_cast<int>(_puzzle.equations.size())) continue;
        if (const auto& equation = _puzzle.equations[static_cast<std::size_t>(record)])
            for (const auto& c : equation->Coordinates()) add(c);
    }
    for (const int b : blanks)
        if (b >= 0 && b < static_cast<int>(board.blanks.size())) add(board.blanks[static_cast<std::size_t>(b)]);
    return cells;
}

namespace {
// The equations a step names: its own, and for a crossing those it crossed.
std::vector<int> NamedEquations(const Reasoning::Step& step) {
    // A crossing that used two equations names both, and one that used four names the first three.
    // Another technique names its first equation alone, or none if its list is empty.
    const std::size_t named = step.technique == Technique::Crossing ? 3 : 1;
    return {step.equations.begin(), step.equations.begin() + static_cast<long>(std::min(named, step.equations.size()))};
}

// One step in the player's words, about the blank it settles to `value`.
std::string StepText(const Reasoning::Board& board, const Reasoning::Step& step,
                     const std::vector<std::optional<int>>& known, int value) {
    std::vector<std::string> equations;
    for (const int e : NamedEquations(step)) equations.push_back(Reasoning::EquationText(board, e, known));
    const std::string both = Joined(equations, TextOf("HELP_AND", " and "));
    const std::string number = std::to_string(value);
    // The placeholders keep their meaning in all cases: {0} is the equations, {1} the number and
    // {2} the extra value of a case. A text may put them in another order or leave one out, as the
    // lone fit and pool count texts do.
    switch (step.technique) {
    case Technique::Single:
        return TextFormat::Format(TextOf("HINT_WHY_SINGLE", "{0}, so \u25a1 is {1}"), {both, number});
    case Technique::LoneFit:
        return TextFormat::Format(TextOf("HINT_WHY_LONE_FIT", "Of the numbers left in the pool, only {1} fits here in {0}"),
                                  {both, number});
    case Technique::Crossing:
        return TextFormat::Format(TextOf("HINT_WHY_CROSSING", "Only {1} fits both {0}, which cross here"), {both, number});
    case Technique::PoolCount: {
        // The number of settled blanks also stands for the copies in the pool: a step settling two
        // blanks to 7 reads "2 blanks need a 7 and the pool has 2 of them".
        const int count = static_cast<int>(step.settles.size());
        return count == 1 ? TextFormat::Format(TextOf("HINT_WHY_POOL_COUNT_ONE",
                                                      "Only this blank can take the {1} still in the pool"),
                                               {both, number})
                          : TextFormat::Format(TextOf("HINT_WHY_POOL_COUNT",
                                                      "{2} blanks need a {1} and the pool has {2} of them"),
                                               {both, number, count});
    }
    case Technique::Contradiction: {
        std::vector<std::string> tried;
        for (const int v : step.ruledOut) tried.push_back(std::to_string(v));
        return TextFormat::Format(TextOf("HINT_WHY_CONTRADICTION", "If \u25a1 were {2}, {0} would break, so \u25a1 is {1}"),
                                  {both, number, Joined(tried, TextOf("HELP_OR", " or "))});
    }
    }
    return {};
}
} // namespace

std::optional<Explainer::Said> Explainer::WhyOf(const Reading& reading, int target) {
    const Reasoning::Solution solution = Reasoning::Solve(reading.board);
    const auto& steps = solution.steps;
    // What was known before each step, and which step settled each blank the solve settled.
    std::vector<std::vector<std::optional<int>>> before;
    std::vector<int> settledBy(reading.board.blanks.size(), -1);
    std::vector<std::optional<int>> known = reading.known;
    int found = -1;
    // The loop ends with the step that settles the target, so `before` has one entry for each step
    // up to and including it, and `known` holds nothing from later steps. If no step settles the
    // target, `found` stays -1 and there is no explanation.
    for (std::size_t i = 0; i < steps.size() && found < 0; ++i) {
        before.push_back(known);
        for (const auto& s : steps[i].settles) {
            known[static_cast<std::size_t>(s.blank)] = s.value;
            settledBy[static_cast<std::size_t>(s.blank)] = static_cast<int>(i);
            if (s.blank == target) found = static_cast<int>(i);
        }
    }
    if (found < 0) return std::nullopt;
    const int value = *known[static_cast<std::size_t>(target)];

    // A number the step reads that is not on the board yet was settled by an
    // earlier step: that step comes first in the line, and so on back. The
    // two nearest are said; the player sees the rest by the next hint.
    std::vector<int> chain;
    std::vector<int> open{found};
    while (!open.empty()) {
        const int at = open.back();
        open.pop_back();
        for (const int e : NamedEquations(steps[static_cast<std::size_t>(at)]))
            for (const auto& number : reading.board.equations[static_cast<std::size_t>(e)].numbers) {
                if (number.blank < 0 || number.blank == target) continue;
                const int by = settledBy[static_cast<std::size_t>(number.blank)];
                // A value of -1 means no step so far settled the number, so there is nothing
                // earlier to tell. Accepting only a step before `at` that is not yet in the chain
                // also makes the walk end.
                if (by < 0 || by >= at || std::find(chain.begin(), chain.end(), by) != chain.end()) continue;
                if (!before[static_cast<std::size_t>(at)][static_cast<std::size_t>(number.blank)]) continue;
                chain.push_back(by);
                open.push_back(by);
            }
    }
    std::sort(chain.begin(), chain.end());
    // Step numbers rise in solving order, so the largest are nearest to the target's step: a chain
    // of 0, 2, 5 is cut to 2, 5. The target's own step is not in the chain, so the line has at
    // most three parts.
    if (chain.size() > 2) chain.erase(chain.begin(), chain.end() - 2);

    Said said;
    const Reasoning::Step& step = steps[static_cast<std::size_t>(found)];
    said.technique = std::string(Reasoning::TechniqueName(step.technique));
    said.equations = static_cast<int>(NamedEquations(step).size());
    std::vector<std::string> parts;
    for (const int i : chain) {
        const auto& earlier = steps[static_cast<std::size_t>(i)];
        // `settles` cannot be empty here, since a step joins the chain only through a blank it
        // settled. The text gets the numbers known before that step, so it tells the reasoning as
        // it stood then.
        parts.push_back(StepText(reading.board, earlier, before[static_cast<std::size_t>(i)], earlier.settles.front().value));
        for (const int e : NamedEquations(earlier)) said.usedEquations.push_back(e);
    }
    parts.push_back(StepText(reading.board, step, before[static_cast<std::size_t>(found)], value));
    for (const int e : NamedEquations(step)) said.usedEquations.push_back(e);
    said.text = parts.front();
    // Each part wraps the text so far: A, B and C become "A; then B" and then "A; then B; then C".
    for (std::size_t i = 1; i < parts.size(); ++i)
        said.text = TextFormat::Format(TextOf("HINT_WHY_THEN", "{0}; then {1}"), {said.text, parts[i]});
    return said;
}

// Only the technique picks the wording and no value from the step goes into it, so a nudge does
// not give the answer away.
std::string Explainer::NudgeText(const Reasoning::Step& step) {
    switch (step.technique) {
    case Technique::Single: return TextOf("NUDGE_SINGLE", "Look at the marked sum: it has one blank left.");
    case Technique::LoneFit:
        return TextOf("NUDGE_LONE_FIT", "Look at the marked sum: only one way with the numbers in the pool fits it.");
    case Technique::Crossing:
        return TextOf("NUDGE_CROSSING", "Look where the marked sums cross: only one number fits them all.");
    case Technique::PoolCount:
        return TextOf("NUDGE_POOL_COUNT", "Count the pool: a number left in it has only the marked places to go.");
    case Technique::Contradiction:
        return TextOf("NUDGE_CONTRADICTION", "Try the numbers in the marked blank: all but one break a sum.");
    }
    return {};
}

void Explainer::ExplainHint() {
    auto* controller = _controller.Get();
    auto* hints = controller ? controller->HintController() : nullptr;
    auto reading = ReadScreen();
    if (!hints || !reading) return;
    const std::optional<platform::Vector2Int> target = hints->HintTarget();
    if (!target) return;
    const auto& blanks = reading->board.blanks;
    const auto at = std::find(blanks.begin(), blanks.end(), *target);
    if (at == blanks.end()) return;
    // The solver knows a blank by its position in `blanks`, so the offset of the hint's coordinate
    // there is the target index.
    auto said = WhyOf(*reading, static_cast<int>(at - blanks.begin()));
    if (!said) return;
    // WhyOf is static and has no puzzle to look coordinates up in, so the cells are filled in
    // here, for the equations of the whole line and not just the last step.
    said->cells = CellsOf(reading->board, said->usedEquations, {});
    _lastHint = said;
    if (auto* line = _line.Get()) line->Show(said->text, controller->GetGrid(), said->cells);
    // Reached only when an explanation was found, so a hint without one is not counted; one made
    // while there is no help line is.
    Progress::Statistics statistics = Progress::Statistics::Load();
    statistics.RecordExplainedHint();
    statistics.Save();
}

void Explainer::Nudge() {
    auto* levels = LevelManager::Instance();
    if (!levels || levels->CurrentState() != LevelManager::State::Playing) return;
    auto* controller = _controller.Get();
    auto reading = ReadScreen();
    if (!controller || !reading) return;
    const auto step = Reasoning::NextStep(reading->board);
    Said said;
    if (!step) {
        // This answer has no technique or cells and is not counted in the statistics, but it is
        // still shown and kept as the last nudge.
        said.text = TextOf("NUDGE_NOTHING", "Nothing can be settled from here: look for a wrong number.");
    } else {
        said.technique = std::string(Reasoning::TechniqueName(step->technique));
        said.text = NudgeText(*step);
        // A sum to look at, or, for a count of the pool or a trial, the blanks themselves.
        std::vector<int> equations, blanks;
        if (step->technique == Technique::PoolCount || step->technique == Technique::Contradiction) {
            // `equations` stays empty on this path, so said.equations is 0 and only blanks are
            // marked. A pool count that settles three blanks marks all three.
            for (const auto& s : step->settles) blanks.push_back(s.blank);
        } else {
            // The same limits as in NamedEquations, so the marked sums are those an explanation of
            // this step would name.
            const std::size_t named = step->technique == Technique::Crossing ? 3 : 1;
            equations.assign(step->equations.begin(),
                             step->equations.begin() + static_cast<long>(std::min(named, step->equations.size())));
        }
        said.equations = static_cast<int>(equations.size());
        said.cells = CellsOf(reading->board, equations, blanks);
        Progress::Statistics statistics = Progress::Statistics::Load();
        statistics.RecordNudge();
        statistics.Save();
    }
    _lastNudge = said;
    if (auto* line = _line.Get()) line->Show(said.text, controller->GetGrid(), said.cells);
}

} // namespace Game::Help
