// The built game judged as a player sees it: a quotient that is right only
// when rounded shows wrong and completes nothing, a hint belongs to the level
// it was asked on and counts only when it placed a number, and a rewarded
// refill of the hint stock places none by itself. Positions come from the
// game's own dumps and the puzzles written here.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GameRun.h"
#include "puzzle/Levels.h"
#include "puzzle/SamplePuzzleInfos.h"

using namespace scenes_test;

namespace {

const nlohmann::json* HolderAt(const nlohmann::json& dump, int x, int y) {
    for (const auto& holder : dump.at("holders")) {
        const auto& c = holder.at("coordinate");
        if (c.at("x") == x && c.at("y") == y) return &holder;
    }
    return nullptr;
}

std::filesystem::path WriteCatalogue(const std::filesystem::path& file, const std::vector<Game::PuzzleInfo>& puzzles) {
    std::vector<Game::Level> levels;
    for (std::size_t i = 0; i < puzzles.size(); ++i) levels.push_back(Game::Level{puzzles[i], static_cast<int>(i) + 1});
    std::string error;
    EXPECT_TRUE(Game::Levels(levels).WriteToFile(file, &error)) << error;
    return file;
}

std::string Tile(int x, int y) { return "@holder(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

// --- A quotient that needs rounding

// "18 / b = 3" across the top and "3 + d = 8" down from its result: b is 6, d is 5.
Game::PuzzleInfo EighteenOverB() {
    Game::PuzzleInfo p;
    p.gridSize = {5, 5};
    p.holders = {{{0, 0}, "18", true}, {{1, 0}, "/", true}, {{3, 0}, "=", true}, {{4, 0}, "3", true},
                 {{4, 1}, "+", true},  {{4, 3}, "=", true}, {{4, 4}, "8", true}, {{2, 0}, "6", false},
                 {{4, 2}, "5", false}};
    p.equations = {Equation::Create({0, 0}, Game::Direction::Right),
                   Equation::Create({4, 0}, Game::Direction::Down)};
    return p;
}

// "7 / b = 3", stored with 2 as its answer: only rounding makes it hold.
Game::PuzzleInfo SevenOverB() {
    Game::PuzzleInfo p;
    p.gridSize = {5, 1};
    p.holders = {{{0, 0}, "7", true}, {{1, 0}, "/", true}, {{3, 0}, "=", true}, {{4, 0}, "3", true}, {{2, 0}, "2", false}};
    p.equations = {Equation::Create({0, 0}, Game::Direction::Right)};
    return p;
}

struct QuotientCase {
    const char* name;
    std::function<Game::PuzzleInfo()> puzzle;
    // The pool slot whose number goes into (2, 0).
    int poolSlot;
    const char* value;
    const char* look;
    // The look of the given dividend at (0, 0).
    const char* dividendLook;
};
void PrintTo(const QuotientCase& c, std::ostream* out) { *out << c.name; }

class QuotientTest : public testing::TestWithParam<QuotientCase> {};

TEST_P(QuotientTest, TheBoardCallsADivisionRightOnlyWhenItComesOutWhole) {
    const QuotientCase& c = GetParam();
    TempDir files("quotient");
    const auto catalogue = WriteCatalogue(files.Path() / "levels.json", {c.puzzle()});
    Script script;
    script.ReachGame().Line("tap " + Tile(2, 0)).Line("tap @pool(" + std::to_string(c.poolSlot) + ")");
    script.Wait(1.0).Dump("placed").Wait(3.0).Dump("later");
    const RunResult run = RunGame(script, TempDir("save").Path(), {"--levels", catalogue.string()});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 2u) << run.log;

    const auto& placed = run.dumps.at("placed");
    const nlohmann::json* blank = HolderAt(placed, 2, 0);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->at("value"), c.value);
    EXPECT_EQ(blank->at("look"), c.look);
    EXPECT_EQ(HolderAt(placed, 0, 0)->at("look"), c.dividendLook);
    // A wrong division completes nothing, however long the player waits.
    if (std::string(c.look) == "WRONG_FREE") {
        const auto& later = run.dumps.at("later");
        EXPECT_EQ(later.at("level"), 1);
        EXPECT_EQ(later.at("levelState"), "playing");
        EXPECT_EQ(StoredInt(later, "CompletedLevel"), 0);
        EXPECT_TRUE(later.at("popup").is_null()) << later.at("popup");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Divisions, QuotientTest,
    testing::Values(QuotientCase{"EighteenOverFiveIsWrong", EighteenOverB, 1, "5", "WRONG_FREE", "DEFAULT_FIXED"},
                    QuotientCase{"EighteenOverSixIsRight", EighteenOverB, 0, "6", "RIGHT_FREE", "SATISFY_FIXED"},
                    QuotientCase{"SevenOverTwoStoredAsTheAnswerIsNeverComplete", SevenOverB, 0, "2", "WRONG_FREE",
                                 "DEFAULT_FIXED"}),
    [](const testing::TestParamInfo<QuotientCase>& info) { return std::string(info.param.name); });

// --- A hint and a level change

// The second sample puzzle: 7 + b = 9 down and 8 + b = d across, b = 2 at
// (2, 2) (pool slot 0) and d = 10 at (4, 2) (pool slot 1).
Game::PuzzleInfo Crossing() { return Game::SamplePuzzleInfos::Infos()[1]; }

Script& SolveCrossing(Script& s) {
    return s.Line("tap " + Tile(2, 2)).Line("tap @pool(0)").Wait(0.6).Line("tap " + Tile(4, 2)).Line("tap @pool(1)");
}

// Both blanks wrong: the hint's first move sends the 10 home from (2, 2).
Script& FillCrossingWrongly(Script& s) {
    return s.Line("tap " + Tile(2, 2)).Line("tap @pool(1)").Wait(0.6).Line("tap " + Tile(4, 2)).Line("tap @pool(0)").Wait(0.8);
}

struct LevelChangeCase {
    const char* name;
    // From level 1 solved and level 2 on the board to the level the hint is asked on.
    std::function<void(Script&)> toHintedLevel;
    const char* button;
    int hintedLevel;
    int levelAfter;
};
void PrintTo(const LevelChangeCase& c, std::ostream* out) { *out << c.name; }

class HintLevelChangeTest : public testing::TestWithParam<LevelChangeCase> {};

TEST_P(HintLevelChangeTest, AHintAskedJustBeforeLeavingALevelPlacesAndCostsNothing) {
    const LevelChangeCase& c = GetParam();
    TempDir files("hint-change");
    const auto catalogue = WriteCatalogue(files.Path() / "levels.json", {Crossing(), Crossing(), Crossing()});
    Script script;
    SolveCrossing(script.ReachGame()).Wait(3.5);
    c.toHintedLevel(script);
    FillCrossingWrongly(script).Dump("wrong");
    script.Tap("Hint").Wait(0.1).Tap(c.button).Wait(2.5).Dump("after");
    const RunResult run = RunGame(script, TempDir("save").Path(), {"--levels", catalogue.string()});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 2u) << run.log;

    const auto& wrong = run.dumps.at("wrong");
    ASSERT_EQ(wrong.at("level"), c.hintedLevel);
    ASSERT_EQ(FilledBlanks(wrong), (std::map<std::string, std::string>{{"2,2", "10"}, {"4,2", "2"}}));
    const auto& after = run.dumps.at("after");
    EXPECT_EQ(after.at("level"), c.levelAfter);
    EXPECT_EQ(after.at("levelState"), "playing");
    EXPECT_EQ(FilledBlanks(after), (std::map<std::string, std::string>{})) << "a number landed on the new level";
    for (const auto& slot : after.at("pool")) EXPECT_TRUE(slot.at("present").get<bool>()) << slot;
    EXPECT_EQ(after.at("hints"), wrong.at("hints"));
    EXPECT_EQ(after.at("statistics").at("hintsUsed"), 0);
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, HintLevelChangeTest,
    testing::Values(LevelChangeCase{"Previous", [](Script&) {}, "Previous", 2, 1},
                    LevelChangeCase{"Next", [](Script& s) { s.Tap("Previous").Wait(1.0); }, "Next", 1, 2}),
    [](const testing::TestParamInfo<LevelChangeCase>& info) { return std::string(info.param.name); });

// --- What counts as hinted

TEST(HintedLevelTest, ALevelSolvedByHandWhileAHintRanIsCountedWithoutAHint) {
    TempDir files("hinted");
    const auto catalogue = WriteCatalogue(files.Path() / "levels.json", {Crossing(), Crossing()});
    Script script;
    script.ReachGame();
    // The 10 on the 2's place: the hint is for the empty (4, 2) and fetches the 10 by way of its slot.
    script.Line("tap " + Tile(2, 2)).Line("tap @pool(1)").Wait(0.8).Dump("wrong");
    script.Tap("Hint").Wait(0.35);
    // While it pauses with the 10 home, the player sends it to (4, 2) and the 2 to (2, 2).
    script.Line("tap " + Tile(4, 2)).Line("tap @pool(1)").Wait(0.6).Dump("byHand");
    script.Line("tap " + Tile(2, 2)).Line("tap @pool(0)").Wait(0.5).Dump("solved");
    const RunResult run = RunGame(script, TempDir("save").Path(), {"--levels", catalogue.string()});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 3u) << run.log;
    EXPECT_EQ(FilledBlanks(run.dumps.at("wrong")), (std::map<std::string, std::string>{{"2,2", "10"}}));
    EXPECT_EQ(FilledBlanks(run.dumps.at("byHand")), (std::map<std::string, std::string>{{"4,2", "10"}}));
    const auto& solved = run.dumps.at("solved");
    EXPECT_EQ(StoredInt(solved, "CompletedLevel"), 1);
    EXPECT_EQ(solved.at("hints"), 5);
    const auto& statistics = solved.at("statistics");
    EXPECT_EQ(statistics.at("completed"), 1);
    EXPECT_EQ(statistics.at("hintsUsed"), 0);
    EXPECT_EQ(statistics.at("completedWithoutHint"), 1);
}

// --- A rewarded refill

TEST(HintRewardTest, AWatchedAdFillsTheStockAndPlacesNothing) {
    TempDir save("reward");
    std::ofstream(save.Path() / "preferences.json") << R"({"Hints": {"int": 0}})";
    Script script;
    script.ReachGame().Wait(1.5).Dump("before").Tap("Hint").Wait(0.5).Dump("ad").Wait(10.5).Tap("Close").Wait(2.5);
    script.Dump("after");
    const RunResult run = RunGame(script, save.Path());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 3u) << run.log;
    EXPECT_EQ(run.dumps.at("before").at("hints"), 0);
    const auto& ad = run.dumps.at("ad").at("ad").at("showing");
    ASSERT_TRUE(ad.is_object()) << run.dumps.at("ad").dump();
    EXPECT_EQ(ad.at("format"), "rewarded");
    const auto& after = run.dumps.at("after");
    EXPECT_TRUE(after.at("ad").at("showing").is_null());
    EXPECT_EQ(after.at("hints"), 3);
    EXPECT_EQ(StoredInt(after, "Hints", -1), 3);
    EXPECT_EQ(FilledBlanks(after), FilledBlanks(run.dumps.at("before")));
    EXPECT_EQ(after.at("statistics").at("hintsUsed"), 0);
}

} // namespace
