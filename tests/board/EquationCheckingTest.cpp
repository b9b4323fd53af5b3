/*
 * Plays scripted moves on a full play board and checks what the player would see and hear after
 * each one. The table of scenarios feeds two parameterised tests: one with right and wrong shown
 * at once, one with them hidden until asked for. Steps build on each other, so a step's
 * expectations hold only after the steps before it. The later unit tests skip the dragging and
 * hand cells straight to the board controller, to look at stored states, completion events, the
 * pulse and the sound setting separately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "PlayBoardTestSupport.h"
#include "presets/PresetTables.h"

using namespace Game;
using platform::Vector2Int;

namespace {

// One move of the player: drop the pool cell with `value` onto `at` (an
// occupant goes back to the pool), or, with an empty value, drag the cell at
// `at` off the board, or, with a value of the form "@x,y", carry the board
// cell at (x, y) onto `at`. Then the success sounds heard and the looks expected.
struct Step {
    std::string value;
    Vector2Int at;
    int successSounds;
    // Only the cells listed here are checked; "-" is expected where the holder has been left
    // without a cell.
    std::map<Vector2Int, std::string> looks;
    // A running total since the start, unlike successSounds, which counts this step alone.
    int completedSoFar = 0;
};

struct Scenario {
    const char* name;
    int sample; // -1: the division puzzle below, -2: the rounding puzzle
    std::vector<Step> steps;
};
// GoogleTest finds this by argument lookup and prints the scenario's name in failure messages.
void PrintTo(const Scenario& c, std::ostream* out) { *out << c.name; }

// "4 - b = c" across the top and "b / d = 2" down from b; the pool holds 4, 0 and 2.
PuzzleInfo DivisionPuzzle() {
    PuzzleInfo p;
    p.gridSize = {5, 5};
    // Entries flagged false are the ones the player places. The solution is 4 - 4 = 0 with 4 / 2 =
    // 2.
    p.holders = {{{0, 0}, "4", true}, {{1, 0}, "-", true}, {{3, 0}, "=", true}, {{2, 1}, "/", true},
                 {{2, 3}, "=", true}, {{2, 4}, "2", true}, {{2, 0}, "4", false}, {{4, 0}, "0", false},
                 {{2, 2}, "2", false}};
    // The cell at (2, 0) belongs to both equations: third in the row and first in the column.
    p.equations = {Equation::Create({0, 0}, Direction::Right), Equation::Create({2, 0}, Direction::Down)};
    return p;
}

// "18 / b = 3" across the top and "3 + d = 8" down from its result; the pool holds 6 and 5.
PuzzleInfo RoundingPuzzle() {
    PuzzleInfo p;
    p.gridSize = {5, 5};
    // The solution is 18 / 6 = 3 and 3 + 5 = 8. With 5 as divisor the quotient is 3.6, which
    // integer division would cut to 3.
    p.holders = {{{0, 0}, "18", true}, {{1, 0}, "/", true}, {{3, 0}, "=", true}, {{4, 0}, "3", true},
                 {{4, 1}, "+", true},  {{4, 3}, "=", true}, {{4, 4}, "8", true}, {{2, 0}, "6", false},
                 {{4, 2}, "5", false}};
    // The equations share the fixed 3 at (4, 0), so the pool cells never sit in both.
    p.equations = {Equation::Create({0, 0}, Direction::Right), Equation::Create({4, 0}, Direction::Down)};
    return p;
}

// Fixed cells are either satisfied or default; a wrong equation marks only the player's cells and
// leaves its fixed ones at default.
const std::string SF = "SATISFY_FIXED", DF = "DEFAULT_FIXED", RF = "RIGHT_FREE", WF = "WRONG_FREE",
                  FREE = "DEFAULT_FREE";

const std::vector<Scenario>& Scenarios() {
    // Where a right and a wrong equation cross, the wrong one decides the shared cell: in
    // MixedRightAndWrong the 9 at (1, 6) is right until the 8 at (5, 6) spoils its row, while (1,
    // 4), in the column only, stays satisfied. An equation with a gap changes no looks. Sounds
    // count equations that become right, so filling the crossing last in OnePlacementMakesTwoRight
    // expects two.
    static const std::vector<Scenario> scenarios{
        {"RightThenComplete", 1,
         {{"2", {2, 2}, 1, {{{2, 0}, SF}, {{2, 1}, SF}, {{2, 3}, SF}, {{2, 4}, SF}, {{2, 2}, RF},
                            {{0, 2}, DF}, {{1, 2}, DF}, {{3, 2}, DF}}},
          {"10", {4, 2}, 1, {{{0, 2}, SF}, {{1, 2}, SF}, {{3, 2}, SF}, {{4, 2}, RF}, {{2, 2}, RF}}, 1}}},
        {"WrongFirstThenSwappedRight", 1,
         {{"10", {2, 2}, 0, {{{2, 2}, WF}, {{2, 0}, DF}, {{2, 1}, DF}, {{2, 3}, DF}, {{2, 4}, DF}, {{0, 2}, DF}}},
          // Still wrong: no celebration.
          {"2", {4, 2}, 0, {{{2, 2}, WF}, {{4, 2}, WF}, {{0, 2}, DF}, {{3, 2}, DF}}},
          // Carrying 2 onto the wrong 10 sends the 10 home and makes the vertical right.
          {"@4,2", {2, 2}, 1, {{{2, 2}, RF}, {{2, 0}, SF}, {{0, 2}, DF}, {{4, 2}, "-"}}},
          {"10", {4, 2}, 1, {{{4, 2}, RF}, {{0, 2}, SF}}, 1}}},
        {"RemovalGoesBackToDefaults", 1,
         {{"2", {2, 2}, 1, {{{2, 0}, SF}, {{2, 2}, RF}}},
          {"", {2, 2}, 0, {{{2, 0}, DF}, {{2, 1}, DF}, {{2, 3}, DF}, {{2, 4}, DF}, {{2, 2}, "-"}}}}},
        {"OnePlacementMakesTwoRight", 1,
         {{"10", {4, 2}, 0, {{{4, 2}, FREE}, {{0, 2}, DF}}},
          {"2", {2, 2}, 2, {{{4, 2}, RF}, {{2, 2}, RF}, {{0, 2}, SF}, {{2, 0}, SF}}, 1}}},
        {"MixedRightAndWrong", 0,
         {{"5", {3, 2}, 1, {{{3, 2}, RF}, {{3, 0}, SF}, {{3, 3}, SF}}},
          {"9", {2, 3}, 0, {{{2, 3}, WF}, {{3, 3}, DF}, {{0, 3}, DF}, {{4, 3}, DF}, {{3, 2}, RF}}},
          {"9", {1, 6}, 1, {{{1, 6}, RF}, {{1, 3}, DF}, {{1, 4}, SF}}},
          {"8", {5, 6}, 0, {{{1, 6}, WF}, {{5, 6}, WF}, {{2, 6}, DF}, {{1, 4}, SF}}}}},
        {"DivisionByZeroIsWrong", -1,
         {{"4", {2, 0}, 0, {{{2, 0}, FREE}}},
          {"0", {2, 2}, 0, {{{2, 2}, WF}, {{2, 0}, WF}, {{2, 1}, DF}}},
          {"2", {2, 2}, 1, {{{2, 2}, RF}, {{2, 0}, RF}, {{2, 1}, SF}}},
          {"0", {4, 0}, 1, {{{4, 0}, RF}, {{1, 0}, SF}}, 1}}},
        // 18 / 5 is 3 only when rounded down: no answer the player can be told is right.
        {"AQuotientThatNeedsRoundingIsWrong", -2,
         {{"5", {2, 0}, 0, {{{2, 0}, WF}, {{0, 0}, DF}, {{4, 0}, DF}}},
          {"6", {2, 0}, 1, {{{2, 0}, RF}, {{0, 0}, SF}, {{4, 0}, SF}}},
          {"5", {4, 2}, 1, {{{4, 2}, RF}, {{4, 4}, SF}}, 1}}},
    };
    return scenarios;
}

class EquationCheckingTest : public board_test::PlayBoardTest, public testing::WithParamInterface<Scenario> {};

TEST_P(EquationCheckingTest, LooksSoundsAndCompletionFollowEveryMove) {
    const Scenario& scenario = GetParam();
    // Negative sample numbers select the puzzles built above instead of a stock sample.
    if (scenario.sample >= 0) StartSample(scenario.sample);
    else Start(scenario.sample == -1 ? DivisionPuzzle() : RoundingPuzzle());
    // Drops whatever starting the board played, so the first step counts only its own sounds.
    TakeSounds();
    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
        const Step& step = scenario.steps[i];
        CellHolder* holder = (*grid)[step.at];
        if (step.value.empty()) {
            Drag(PixelOf(holder), {100, 100});
        } else if (step.value[0] == '@') {
            // Reads one digit at index 1 and one at index 3, so "@4,2" gives (4, 2); coordinates
            // of two digits would not parse.
            const int x = step.value[1] - '0', y = step.value[3] - '0';
            Drag(PixelOf(H(x, y)), DropPixelFor(holder));
        } else {
            // Searched again at each step because cells leave the pool and come back to it. A
            // negative slot means the value is not there, and the assertion stops the test before
            // the slot is used.
            const int slot = SlotOfValue(step.value);
            ASSERT_GE(slot, 0) << "step " << i;
            Drag(PixelOf(Slot(slot)), DropPixelFor(holder));
        }
        // The moved cells must have come to rest before looks, sounds and completion are read.
        Settle();
        const auto sounds = TakeSounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SUCCESS_CLIP), step.successSounds) << "step " << i;
        for (const auto& [c, look] : step.looks) EXPECT_EQ(LookAt(c.x, c.y), look) << "step " << i << " at " << c.x << "," << c.y;
        EXPECT_EQ(completed, step.completedSoFar) << "step " << i;
    }
    // A scenario also fails if anything was logged as an error along the way.
    EXPECT_EQ(log.Texts(platform::LogLevel::Error), std::vector<std::string>{});
}

// With right and wrong kept until the player asks, the same moves leave
// every cell neutral and celebrate nothing, yet completion comes as before;
// asking shows the looks of the last move at once, with no sound.
TEST_P(EquationCheckingTest, KeptUntilAskedTheLooksStayNeutralAndCompletionStillComes) {
    const Scenario& scenario = GetParam();
    if (scenario.sample >= 0) StartSample(scenario.sample);
    else Start(scenario.sample == -1 ? DivisionPuzzle() : RoundingPuzzle());
    // Switched off before the first move, so no step can show a verdict.
    board.equations->SetShowsStates(false);
    TakeSounds();
    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
        const Step& step = scenario.steps[i];
        CellHolder* holder = (*grid)[step.at];
        if (step.value.empty()) {
            Drag(PixelOf(holder), {100, 100});
        } else if (step.value[0] == '@') {
            Drag(PixelOf(H(step.value[1] - '0', step.value[3] - '0')), DropPixelFor(holder));
        } else {
            const int slot = SlotOfValue(step.value);
            ASSERT_GE(slot, 0) << "step " << i;
            Drag(PixelOf(Slot(slot)), DropPixelFor(holder));
        }
        Settle();
        const auto sounds = TakeSounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SUCCESS_CLIP), 0) << "step " << i;
        for (const auto& [c, look] : step.looks) {
            // Maps the expected look to its neutral one: both fixed looks become DEFAULT_FIXED,
            // every free look becomes DEFAULT_FREE, and an empty holder stays "-".
            const std::string neutral = look == "-" ? "-" : (look == SF || look == DF) ? DF : FREE;
            EXPECT_EQ(LookAt(c.x, c.y), neutral) << "step " << i << " at " << c.x << "," << c.y;
        }
        EXPECT_EQ(completed, step.completedSoFar) << "step " << i;
    }
    // No frames run between this call and the checks, so the looks have to change within the call
    // itself.
    board.equations->SetShowsStates(true);
    for (const auto& [c, look] : scenario.steps.back().looks)
        EXPECT_EQ(LookAt(c.x, c.y), look) << "asked, at " << c.x << "," << c.y;
    // Running on after the reveal would bring out a sound that came late; here no sound of any
    // kind is accepted, not just the success clip.
    Settle();
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_EQ(completed, scenario.steps.back().completedSoFar);
    // Hiding works after a reveal too: right and wrong player cells return to neutral.
    board.equations->SetShowsStates(false);
    for (const auto& [c, look] : scenario.steps.back().looks)
        if (look == RF || look == WF) EXPECT_EQ(LookAt(c.x, c.y), FREE) << "hidden again, at " << c.x << "," << c.y;
}

// The scenario name becomes part of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Moves, EquationCheckingTest, testing::ValuesIn(Scenarios()),
                         [](const testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

class EquationCheckingUnitTest : public board_test::PlayBoardTest {
protected:
    using State = CrossGridEquationController::EquationState;
    void SetUp() override { StartSample(1); }
    // Where a flight ends: the board controller takes the cell.
    void Land(int slot, Vector2Int at) {
        // The cell is fetched while the pool still holds it, then removed before the board takes
        // it. Emptying slot 0 does not shift the others, which is why tests can land slot 0 and
        // then slot 1.
        Cell* cell = PoolCell(slot);
        pool->Remove(cell);
        controller->AddCell(cell, at);
    }
};

TEST_F(EquationCheckingUnitTest, SetUpRecordsStatesWithoutLooksOrEvents) {
    const auto& equations = board.equations->Equations();
    ASSERT_EQ(equations.size(), 2u);
    for (const auto& e : equations) EXPECT_EQ(board.equations->StoredState(*e), State::NotFill);
    EXPECT_EQ(LookAt(2, 0), DF);
    EXPECT_EQ(completed, 0);

    const auto& vertical = equations[0];
    // (2, 2) is the crossing and yields both equations in their stored order, (2, 4) lies on the
    // vertical only, and (0, 0) on neither.
    const auto involved = CrossGridEquationController::GetInvolveEquations(equations, {2, 2});
    EXPECT_EQ(involved, equations);
    EXPECT_EQ(CrossGridEquationController::GetInvolveEquations(equations, {2, 4}), std::vector<EquationPtr>{vertical});
    EXPECT_TRUE(CrossGridEquationController::GetInvolveEquations(equations, {0, 0}).empty());

    board.equations->ResetObject();
    EXPECT_TRUE(board.equations->Equations().empty());
}

TEST_F(EquationCheckingUnitTest, CompletedIsRaisedOnEveryAllRightReCheck) {
    Land(0, {2, 2});
    Land(1, {4, 2});
    EXPECT_EQ(completed, 1);
    Cell* two = H(2, 2)->Item();
    // Taking a cell away raises nothing; putting the same one back makes everything right again
    // and raises the event a second time.
    controller->RemoveCell(two);
    EXPECT_EQ(completed, 1);
    controller->AddCell(two, {2, 2});
    EXPECT_EQ(completed, 2);
}

TEST_F(EquationCheckingUnitTest, TheWavePulsesEveryCellButTheFirstToTheMidScaleAndBack) {
    // Set before the landing, which is what starts the pulse.
    values->Set("EQUATION_CELL_SUCCESS_MID_SCALE", 1.3f);
    Land(0, {2, 2});
    std::vector<platform::Ref<Cell>> cells;
    for (int y = 0; y < 5; ++y) cells.emplace_back(H(2, y)->Item());
    // Both start at the resting scale, so a cell that never moves ends with peak and low at
    // exactly 1.
    std::vector<float> peak(5, 1.0f), low(5, 1.0f);
    for (int frame = 0; frame < 40; ++frame) {
        // Sampling comes before the frame advances, so the scale right after landing is included.
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const float s = cells[i]->Transform()->LocalScale().x;
            peak[i] = std::max(peak[i], s);
            low[i] = std::min(low[i], s);
        }
        Frames(1);
    }
    EXPECT_FLOAT_EQ(peak[0], 1.0f);
    for (std::size_t i = 1; i < cells.size(); ++i) EXPECT_NEAR(peak[i], 1.3f, 1e-4) << i;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The pulse may only grow a cell, never shrink it below its resting size, and it must end
        // at exactly 1 on all axes.
        EXPECT_GE(low[i], 1.0f) << i;
        EXPECT_EQ(cells[i]->Transform()->LocalScale(), (platform::Vector3{1, 1, 1})) << i;
    }
}

TEST_F(EquationCheckingUnitTest, TheSuccessSoundPlaysOnlyWithSoundEffectsOn) {
    for (const bool on : {true, false}) {
        // The setting is changed before a fresh board is started, so each pass lands the same cell
        // under its own setting.
        SetSound(on);
        StartSample(1);
        TakeSounds();
        Land(0, {2, 2});
        const auto sounds = TakeSounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SUCCESS_CLIP), on ? 1 : 0) << on;
        // Lets the effects of this landing finish before the next pass starts a new board.
        Settle();
    }
}

} // namespace
