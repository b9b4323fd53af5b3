// Why a hinted number belongs where it goes, in the player's words, from the
// technique solver's step that settles it on the board as it stands.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "help/Explainer.h"
#include "support/EngineTest.h"

using Game::Help::Explainer;

namespace {

// One sum across the top: □ + 3 = 5.
Game::PuzzleInfo OneSum() {
    Game::PuzzleInfo info;
    info.gridSize = {5, 1};
    info.holders = {{{0, 0}, "2", false}, {{1, 0}, "+", true}, {{2, 0}, "3", true}, {{3, 0}, "=", true},
                    {{4, 0}, "5", true}};
    info.equations = {::Equation::Create({0, 0}, Game::Direction::Right, 5)};
    return info;
}

// □ + □ = 10 across and □ x □ = 8 down, crossing in the corner, with 4, 6 and
// 2 in the pool: each sum alone takes two fillings, together only 4 fits the corner.
Game::PuzzleInfo Crossing() {
    Game::PuzzleInfo info;
    info.gridSize = {5, 5};
    info.holders = {{{0, 0}, "4", false}, {{1, 0}, "+", true}, {{2, 0}, "6", false}, {{3, 0}, "=", true},
                    {{4, 0}, "10", true}, {{0, 1}, "x", true}, {{0, 2}, "2", false}, {{0, 3}, "=", true},
                    {{0, 4}, "8", true}};
    info.equations = {::Equation::Create({0, 0}, Game::Direction::Right, 5),
                      ::Equation::Create({0, 0}, Game::Direction::Down, 5)};
    return info;
}

struct WhyCase {
    const char* name;
    Game::PuzzleInfo puzzle;
    // Right numbers standing on the board.
    std::vector<std::pair<platform::Vector2Int, int>> placed;
    platform::Vector2Int target;
    std::string technique;
    std::string text;
    int equations;
};

class ExplainerTest : public testing_support::EngineTest {};

TEST_F(ExplainerTest, AHintSaysWhichStepSettlesItsBlankWithWhatTheBoardShows) {
    const std::vector<WhyCase> cases{
        {"one blank left", OneSum(), {}, {0, 0}, "single", "\u25a1 + 3 = 5, so \u25a1 is 2", 1},
        {"two sums crossing", Crossing(), {}, {0, 0}, "crossing",
         "Only 4 fits both \u25a1 + \u25a1 = 10 and \u25a1 x \u25a1 = 8, which cross here", 2},
        // A number the player has placed reads as a number.
        {"after the corner is placed", Crossing(), {{{0, 0}, 4}}, {0, 2}, "single", "4 x \u25a1 = 8, so \u25a1 is 2", 1},
        // One the solve settled before it reached the hinted blank is said first.
        {"behind the crossing", Crossing(), {}, {2, 0}, "single",
         "Only 4 fits both \u25a1 + \u25a1 = 10 and \u25a1 x \u25a1 = 8, which cross here; then 4 + \u25a1 = 10, so "
         "\u25a1 is 6",
         1},
    };
    for (const auto& c : cases) {
        auto read = Game::Reasoning::ReadBoard(c.puzzle, c.placed);
        ASSERT_TRUE(read.problem.empty()) << c.name << ": " << read.problem;
        Explainer::Reading reading{read.board, read.board.placed};
        reading.known.resize(reading.board.blanks.size());
        const auto& blanks = reading.board.blanks;
        const int target = static_cast<int>(std::find(blanks.begin(), blanks.end(), c.target) - blanks.begin());
        ASSERT_LT(target, static_cast<int>(blanks.size())) << c.name;
        const auto said = Explainer::WhyOf(reading, target);
        ASSERT_TRUE(said) << c.name;
        EXPECT_EQ(said->technique, c.technique) << c.name;
        EXPECT_EQ(said->text, c.text) << c.name;
        EXPECT_EQ(said->equations, c.equations) << c.name;
    }
}

TEST_F(ExplainerTest, EveryWayOfTheLadderHasItsOwnNudge) {
    std::vector<std::string> texts;
    for (int t = 0; t < Game::Reasoning::TECHNIQUE_COUNT; ++t) {
        Game::Reasoning::Step step;
        step.technique = static_cast<Game::Reasoning::Technique>(t);
        const std::string text = Explainer::NudgeText(step);
        EXPECT_FALSE(text.empty()) << Game::Reasoning::TechniqueName(step.technique);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), text), 0) << text;
        texts.push_back(text);
    }
}

} // namespace
