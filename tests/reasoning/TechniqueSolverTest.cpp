/*
 * Checks the solver that fills the blanks of crossing equations from a pool of numbers and grades
 * a puzzle by the hardest technique it needed. Make builds small boards from text, so that each
 * test can be worked out by hand, while Cross builds a whole puzzle for the ReadBoard tests. Solve
 * and NextStep turn a board into steps, GradeOf sums them up and TierOf names the level. Equations
 * and blanks are referred to by their index throughout.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "reasoning/TechniqueSolver.h"

namespace {

using Game::Reasoning::Board;
using Game::Reasoning::Grade;
using Game::Reasoning::Solution;
using Game::Reasoning::SolveOptions;
using Game::Reasoning::Technique;

// A board from equations written as "a + b = 13": letters are blanks (a is
// blank 0), numbers are given. `answers` are the blanks' values, which are
// also the pool.
Board Make(std::vector<std::string> equations, std::vector<int> answers) {
    // Blanks get made-up positions in one row, since these tests use their index alone. The
    // letters must start at a and stay below the number of answers.
    Board board;
    for (std::size_t i = 0; i < answers.size(); ++i) board.blanks.push_back({static_cast<int>(i), 0});
    board.pool = answers;
    for (const auto& text : equations) {
        Board::Line line;
        std::istringstream words(text);
        std::string word;
        int position = 0;
        while (words >> word) {
            // Numbers and signs take turns, so odd places hold an operator or the equals sign. The
            // counter moves on for every word, whichever branch is taken.
            if (position++ % 2 == 1) {
                // The equals sign is not stored. "a + b = 13" becomes one operator and three
                // numbers, the last number being the result. The operator text has to be a known
                // one, because the result of FromText is used without a test.
                if (word != "=") line.ops.push_back(*Operation::FromText(word));
            } else if (word[0] >= 'a' && word[0] <= 'z') {
                line.numbers.push_back({word[0] - 'a', 0});
            } else {
                // The index -1 marks a given number. A negative one such as -2 lands here too, as
                // it stands in an even place.
                line.numbers.push_back({-1, std::stoi(word)});
            }
        }
        board.equations.push_back(line);
    }
    return board;
}

std::vector<int> Values(const Board& board, const Solution& solution) {
    // -999 stands for a blank that no step settled, so an incomplete solution cannot equal the
    // expected answers. Placed blanks keep it as well, since steps do not settle them.
    std::vector<int> values(board.blanks.size(), -999);
    for (const auto& step : solution.steps)
        for (const auto& s : step.settles) values[s.blank] = s.value;
    return values;
}

struct RungCase {
    // Also used as the suffix of the test name, so it may hold only letters, digits and
    // underscores and must be unique in its table.
    const char* name;
    std::vector<std::string> equations;
    std::vector<int> answers;
    Technique needs;
};
void PrintTo(const RungCase& c, std::ostream* out) { *out << c.name; }

class RungTest : public ::testing::TestWithParam<RungCase> {};

TEST_P(RungTest, SolvesWithItsRungAndNotWithTheOneBelow) {
    const auto& c = GetParam();
    Board board = Make(c.equations, c.answers);
    Solution solution = Game::Reasoning::Solve(board);
    ASSERT_TRUE(solution.solved);
    EXPECT_EQ(Values(board, solution), c.answers);
    // Found through the namespace of its argument, so it needs no qualifier.
    Grade grade = GradeOf(solution);
    EXPECT_EQ(grade.hardest, c.needs);
    EXPECT_GE(grade.hardestSteps, 1);

    // Single is the lowest rung, so there is no ceiling below it to try.
    if (c.needs != Technique::Single) {
        SolveOptions lower;
        // Relies on the enum listing the techniques from easiest to hardest without gaps; a new
        // one in the middle moves the ceiling for those above it.
        lower.ceiling = static_cast<Technique>(static_cast<int>(c.needs) - 1);
        EXPECT_FALSE(Game::Reasoning::Solve(board, lower).solved);
    }
}

// Each board needs its own rung and no higher one. In the crossing row a is 3 or 6 by a + b = 9,
// and 3 or 4 by a x c = 12, so a is 3. In the poolCount row b - a = -2 leaves 3 or 5 for b and 5
// or 7 for a, while c is 5 or 7, so the 3 has one place to go.
INSTANTIATE_TEST_SUITE_P(
    Ladder, RungTest,
    ::testing::Values(
        RungCase{"single", {"7 + a = 9", "a x b = 8"}, {2, 4}, Technique::Single},
        // Of 7 - 2 and 2 - 7 only one is 5.
        RungCase{"loneFitDifference", {"a - b = 5"}, {7, 2}, Technique::LoneFit},
        // 4 + 3 = 7 fits, 7 + 3 = 10 does not.
        RungCase{"loneFitResult", {"a + 3 = b"}, {4, 7}, Technique::LoneFit},
        // a is 3 or 6 by the row, 3 or 4 by the column.
        RungCase{"crossing", {"a + b = 9", "a x c = 12"}, {3, 6, 4}, Technique::Crossing},
        // Every blank keeps two candidates, but only b can take the 3.
        RungCase{"poolCount", {"b - a = -2", "c x a = 35"}, {5, 3, 7}, Technique::PoolCount},
        // If c were 7, a and b would both need the one 6.
        RungCase{"contradiction", {"c + b = 13", "a + c = 13"}, {7, 7, 6}, Technique::Contradiction}),
    [](const auto& info) { return std::string(info.param.name); });

// brokenEquation is the index of an equation that can no longer be right, here 0, the only one.
TEST(TechniqueSolverTest, ADivisionIsRightOnlyWhenExact) {
    // 7 / 2 truncates to 3, which is no answer.
    EXPECT_EQ(Solve(Make({"a / 2 = 3"}, {7})).brokenEquation, 0);
    // 6 and 7 both truncate to 3 over 2; only 6 is exact, so it is a single.
    Board board = Make({"a / 2 = 3", "b - a = 1"}, {6, 7});
    auto solution = Solve(board);
    ASSERT_TRUE(solution.solved);
    // Were 7 / 2 accepted as 3, blank a would have two fits and the first step could not be a
    // Single.
    EXPECT_EQ(solution.steps.front().technique, Technique::Single);
    EXPECT_EQ(Values(board, solution), (std::vector<int>{6, 7}));
}

// One open blank is not enough for a Single; just one pool number may fit it. Both 3 and 2 fit the
// first equation, so 3 - 2 = 1 has to decide.
TEST(TechniqueSolverTest, AnEquationWithSeveralPoolFitsIsNoSingle) {
    // 0 x a = 0 holds for every a; only the second equation tells.
    Board board = Make({"0 x a = 0", "a - b = 1"}, {3, 2});
    auto solution = Solve(board);
    ASSERT_TRUE(solution.solved);
    EXPECT_EQ(GradeOf(solution).hardest, Technique::LoneFit);
}

TEST(TechniqueSolverTest, StepsNameTheirEquations) {
    Board board = Make({"a + b = 9", "a x c = 12"}, {3, 6, 4});
    auto solution = Solve(board);
    ASSERT_FALSE(solution.steps.empty());
    const auto& crossing = solution.steps.front();
    EXPECT_EQ(crossing.technique, Technique::Crossing);
    ASSERT_EQ(crossing.settles.size(), 1u);
    EXPECT_EQ(crossing.settles[0].blank, 0);
    EXPECT_EQ(crossing.settles[0].value, 3);
    EXPECT_EQ(crossing.equations, (std::vector<int>{0, 1}));

    // The numbers known before the step, one entry per blank. With a = 3 each equation has one
    // blank left.
    std::vector<std::optional<int>> known(3);
    known[0] = 3;
    const auto& single = solution.steps[1];
    // After the crossing both equations are singles and either may come next, so the expected
    // sentence depends on which one the step names.
    EXPECT_EQ(Explain(board, single, known), single.equations[0] == 0 ? "3 + \u25a1 = 9, so \u25a1 is 6"
                                                                      : "3 x \u25a1 = 12, so \u25a1 is 4");
}

// The blank is not fixed by the test, because several trials lead to the same end. Trying 7 in c
// asks for a 6 in both a and b, and trying 6 in a makes c 7 and asks for a second 6 in b.
TEST(TechniqueSolverTest, AContradictionNamesWhatWasTriedAndWhatBroke) {
    Board board = Make({"c + b = 13", "a + c = 13"}, {7, 7, 6});
    auto step = Game::Reasoning::NextStep(board);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->technique, Technique::Contradiction);
    ASSERT_EQ(step->settles.size(), 1u);
    EXPECT_EQ(step->ruledOut.size(), 1u);
    EXPECT_NE(step->ruledOut[0], step->settles[0].value);
    EXPECT_FALSE(step->equations.empty());
    // The trial followed at least one single before the pool ran dry.
    EXPECT_FALSE(step->chain.empty());
}

struct PlacedCase {
    const char* name;
    // One entry per blank in the order a, b, c; an empty entry is still open.
    std::vector<std::optional<int>> placed;
    int broken;              // expected broken equation, -1 none
    Technique next;          // expected next step when not broken
};
void PrintTo(const PlacedCase& c, std::ostream* out) { *out << c.name; }

class PlacedTest : public ::testing::TestWithParam<PlacedCase> {};

TEST_P(PlacedTest, ReasonsOnFromWhatStandsOnTheBoard) {
    Board board = Make({"a + b = 9", "a x c = 12"}, {3, 6, 4});
    board.placed = GetParam().placed;
    auto solution = Solve(board);
    EXPECT_EQ(solution.brokenEquation, GetParam().broken);
    // A broken board has no next step to compare, so the case ends here and its next entry is not
    // read.
    if (GetParam().broken >= 0) {
        EXPECT_FALSE(solution.solved);
        return;
    }
    ASSERT_TRUE(solution.solved);
    EXPECT_EQ(solution.steps.front().technique, GetParam().next);
    for (const auto& step : solution.steps)
        for (const auto& s : step.settles) EXPECT_FALSE(board.placed[s.blank]) << "settled a placed blank";
}

// With 3 placed in a, the row reads 3 + b = 9 and is a Single at once. A 5 in c breaks equation 1,
// since 12 / 5 is not whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacedTest,
    ::testing::Values(PlacedCase{"nothing", {std::nullopt, std::nullopt, std::nullopt}, -1, Technique::Crossing},
                      PlacedCase{"rightOne", {3, std::nullopt, std::nullopt}, -1, Technique::Single},
                      // 3 in b makes a 6, and 6 x c = 12 wants a 2 the pool lacks.
                      PlacedCase{"wrongBreaksTheColumn", {std::nullopt, 3, std::nullopt}, 1, Technique::Single},
                      PlacedCase{"notInThePool", {std::nullopt, std::nullopt, 5}, 1, Technique::Single}),
    [](const auto& info) { return std::string(info.param.name); });

Game::PuzzleInfo Cross() {
    // a + b = 9 across and a x c = 12 down, crossing in blank a.
    Game::PuzzleInfo info;
    info.gridSize = {5, 5};
    // Each holder has a position, its text and whether it is fixed. The three that are not fixed,
    // 3, 6 and 4, become the blanks, and their texts form the pool. Both equations start at 0, 0
    // and share that holder.
    info.holders = {{{0, 0}, "3", false}, {{1, 0}, "+", true},  {{2, 0}, "6", false}, {{3, 0}, "=", true},
                    {{4, 0}, "9", true},  {{0, 1}, "x", true},  {{0, 2}, "4", false}, {{0, 3}, "=", true},
                    {{0, 4}, "12", true}};
    info.equations = {::Equation::Create({0, 0}, Game::Direction::Right, 5),
                      ::Equation::Create({0, 0}, Game::Direction::Down, 5)};
    return info;
}

TEST(ReadBoardTest, BlanksFollowHolderOrderAndEquationsKeepTheirRecord) {
    auto read = Game::Reasoning::ReadBoard(Cross());
    ASSERT_TRUE(read.problem.empty()) << read.problem;
    EXPECT_EQ(read.board.pool, (std::vector<int>{3, 6, 4}));
    EXPECT_EQ(read.board.blanks, (std::vector<platform::Vector2Int>{{0, 0}, {2, 0}, {0, 2}}));
    ASSERT_EQ(read.board.equations.size(), 2u);
    // record is the index of the equation in the puzzle's own list, which lets a result be traced
    // back to it.
    EXPECT_EQ(read.board.equations[1].record, 1);
    EXPECT_EQ(EquationText(read.board, 1, {}), "\u25a1 x \u25a1 = 12");
    Grade grade = Game::Reasoning::GradePuzzle(Cross());
    EXPECT_TRUE(grade.solved);
    EXPECT_EQ(grade.hardest, Technique::Crossing);
    // One crossing settles a, then two singles settle the other blanks, which makes three steps
    // for three blanks.
    EXPECT_EQ(grade.harderSteps, 1);
    EXPECT_EQ(grade.steps[static_cast<int>(Technique::Single)], 2);
}

struct ReadProblemCase {
    const char* name;
    // Changes a fresh copy of the cross, so one case does not affect the next.
    std::function<void(Game::PuzzleInfo&)> breakIt;
    std::vector<std::pair<platform::Vector2Int, int>> placed;
    // A part of the message is enough, since the rest may name a position.
    std::string says;
};
void PrintTo(const ReadProblemCase& c, std::ostream* out) { *out << c.name; }

class ReadProblemTest : public ::testing::TestWithParam<ReadProblemCase> {};

TEST_P(ReadProblemTest, NamesWhatCannotBeRead) {
    auto info = Cross();
    GetParam().breakIt(info);
    auto read = Game::Reasoning::ReadBoard(info, GetParam().placed);
    EXPECT_NE(read.problem.find(GetParam().says), std::string::npos) << read.problem;
    // GradePuzzle gets the puzzle without the placed numbers, so it would not see a problem that
    // lies in them.
    if (GetParam().placed.empty()) {
        EXPECT_FALSE(Game::Reasoning::GradePuzzle(info).solved);
    }
}

// Holder 1 is the plus sign; once it is not fixed, its text has to be a pool number and cannot be
// read. Removing the last holder leaves the column without its result. The position 4, 0 holds the
// given 9, so no number can be placed there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadProblemTest,
    ::testing::Values(
        ReadProblemCase{"blankNotANumber", [](auto& i) { i.holders[2].value = "six"; }, {}, "not a number"},
        ReadProblemCase{"operatorIsABlank", [](auto& i) { i.holders[1].isFixed = false; }, {}, "not a number"},
        ReadProblemCase{"missingHolder", [](auto& i) { i.holders.pop_back(); }, {}, "no holder"},
        ReadProblemCase{"placedOnAGiven", [](auto&) {}, {{{4, 0}, 9}}, "no blank"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadBoardTest, PlacedNumbersLandOnTheirBlanks) {
    auto read = Game::Reasoning::ReadBoard(Cross(), {{{0, 2}, 4}});
    ASSERT_TRUE(read.problem.empty()) << read.problem;
    // Once a number is placed, the list has an entry for each blank, and the position 0, 2 turns
    // into index 2.
    ASSERT_EQ(read.board.placed.size(), 3u);
    EXPECT_FALSE(read.board.placed[0]);
    EXPECT_EQ(read.board.placed[2], 4);
    // With c known, a is a single of the column.
    auto step = Game::Reasoning::NextStep(read.board);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->technique, Technique::Single);
    EXPECT_EQ(step->settles[0].blank, 0);
    // The column now reads a x 4 = 12, so a is 3.
    EXPECT_EQ(step->settles[0].value, 3);
}

} // namespace

namespace {

// Pairs a grade with its expected tier. The grade is built by hand, so these cases do not depend
// on the solver.
struct TierCase {
    const char* name;
    Grade grade;
    Game::Reasoning::Tier tier;
};
void PrintTo(const TierCase& c, std::ostream* out) { *out << c.name; }

class TierTest : public ::testing::TestWithParam<TierCase> {};

TEST_P(TierTest, FollowsTheHardestRungAndReadsBackByName) {
    using namespace Game::Reasoning;
    const auto& c = GetParam();
    EXPECT_EQ(TierOf(c.grade), c.tier);
    EXPECT_EQ(TierFromName(TierName(c.tier)), c.tier);
    std::string upper(TierName(c.tier));
    // toupper is defined only for values that fit an unsigned char, hence the inner cast. The loop
    // checks that names are read without regard to case.
    for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(TierFromName(upper), c.tier);
    // Master also stands for puzzles the ladder cannot solve, so the way back from tier to
    // technique holds only for solved grades.
    if (c.grade.solved) {
        EXPECT_EQ(TechniqueOf(c.tier), c.grade.hardest);
    }
}

// Sets just the two fields the tier cases depend on; the counts keep their defaults.
Grade Solved(Technique hardest) {
    Grade grade;
    grade.solved = true;
    grade.hardest = hardest;
    return grade;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TierTest,
    ::testing::Values(TierCase{"singles", Solved(Technique::Single), Game::Reasoning::Tier::Easy},
                      TierCase{"loneFit", Solved(Technique::LoneFit), Game::Reasoning::Tier::Medium},
                      TierCase{"crossing", Solved(Technique::Crossing), Game::Reasoning::Tier::Hard},
                      TierCase{"poolCount", Solved(Technique::PoolCount), Game::Reasoning::Tier::Expert},
                      TierCase{"contradiction", Solved(Technique::Contradiction), Game::Reasoning::Tier::Master},
                      TierCase{"beyondTheLadder", Grade{}, Game::Reasoning::Tier::Master}),
    [](const auto& info) { return std::string(info.param.name); });

// A name must match as a whole: a shortened or lengthened one is refused, and so is the name of a
// technique.
TEST(TierTest, UnknownNamesAreNoTier) {
    for (const char* name : {"", "Eas", "Easyy", "Hardest", "Single"})
        EXPECT_FALSE(Game::Reasoning::TierFromName(name)) << name;
}

} // namespace

namespace {

// The first equation settles a as 2 because 7 + 2 = 9. That fills equation 1 with no blank left to
// try, so the solver has to check completed equations too and name index 1.
TEST(TechniqueSolverTest, ABoardThatCannotAllBeRightIsNeverSolved) {
    // Each equation alone can be right with the pool {2, 3}, but the first
    // makes a 2, which fills the second wrong (2 + 1 is not 4) on the way to
    // the last blank.
    Board board = Make({"7 + a = 9", "a + 1 = 4", "b - 2 = 1"}, {2, 3});
    auto solution = Solve(board);
    EXPECT_FALSE(solution.solved);
    EXPECT_EQ(solution.brokenEquation, 1);
}

} // namespace
