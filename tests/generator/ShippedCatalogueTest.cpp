// The catalogue the game ships, read as a player and a reviewer would: every
// level strictly valid with exactly one solution, a pool that does not give
// the answers away, no layout twice, and a climb by bands of 50 that never
// drops, never jumps, grows the board and brings "x" and "/" in early.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "generator/LevelChecks.h"
#include "generator/LevelDifficulty.h"
#include "generator/PuzzleConversion.h"
#include "generator/PuzzleSolver.h"
#include "platform/Log.h"
#include "puzzle/Levels.h"

namespace {

using Game::Level;
using Game::LevelDifficulty;

constexpr int BAND = 50;

// Loads, sorts and measures the catalogue once, and all tests of the suite read the shared result.
// Measured()[i] belongs to Levels()[i], so the two lists must keep the same order and length.
class ShippedCatalogueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Has to exist before Load, so that errors logged during loading are caught for the first
        // test.
        platform::LogCapture capture;
        auto loaded = Game::Levels::Load(std::filesystem::path(SUMWEAVE_SOURCE_DIR) / "data" / "Levels.json");
        _loadErrors = new std::vector<std::string>(capture.Texts(platform::LogLevel::Error));
        // Copies the levels, because `loaded` ends with this function.
        _levels = new std::vector<Level>(loaded->All());
        // Sorting comes before measuring so that the indices of both lists agree. Tests below also
        // treat the first entries as the first levels. Levels with equal numbers keep their loaded
        // order.
        std::stable_sort(_levels->begin(), _levels->end(), [](const Level& a, const Level& b) { return a.level < b.level; });
        _measured = new std::vector<LevelDifficulty>();
        for (const auto& level : *_levels) _measured->push_back(Game::MeasureDifficulty(level.info));
    }
    static void TearDownTestSuite() {
        delete _loadErrors;
        delete _levels;
        delete _measured;
    }

    static const std::vector<Level>& Levels() { return *_levels; }
    static const std::vector<LevelDifficulty>& Measured() { return *_measured; }

    // GoogleTest calls the suite hooks without a fixture object, so what they fill and free has to
    // be static too.
    static std::vector<std::string>* _loadErrors;
    static std::vector<Level>* _levels;
    static std::vector<LevelDifficulty>* _measured;
};

std::vector<std::string>* ShippedCatalogueTest::_loadErrors = nullptr;
std::vector<Level>* ShippedCatalogueTest::_levels = nullptr;
std::vector<LevelDifficulty>* ShippedCatalogueTest::_measured = nullptr;

TEST_F(ShippedCatalogueTest, LoadsWholeAndPassesTheStrictChecksWithOneSolutionEach) {
    EXPECT_TRUE(_loadErrors->empty()) << _loadErrors->front();
    // 1000 levels are what 20 full bands of 50 need, the number the climb test asks for.
    ASSERT_GE(Levels().size(), 1000u);
    Game::LevelCheckOptions strict;
    strict.strict = true;
    auto problems = Game::LevelChecks::CheckCatalogue(Levels(), strict);
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, the first: " << problems.front();
    for (const auto& level : Levels()) {
        // A limit of 2 is enough, since a second way already shows that the solution is not
        // unique.
        auto solved = Game::PuzzleSolver::CountSolutions(level.info, 2);
        EXPECT_EQ(solved.ways, 1) << "level " << level.level << " " << solved.problem;
    }
}

TEST_F(ShippedCatalogueTest, ThePoolDoesNotListTheAnswersInReadingOrder) {
    for (const auto& level : Levels()) {
        int blanks = static_cast<int>(level.info.Cells().size());
        // With a single blank the only slot matches however it is dealt, so the limits below could
        // not be met.
        if (blanks < 3) continue;
        int inLine = Game::Algorithm::SlotsInReadingOrder(level.info);
        EXPECT_LT(inLine, blanks) << "level " << level.level << ": blank i <- pool slot i solves it";
        // At most half may match: with 5 blanks, 2 matches pass (4 <= 5) and 3 fail (6 > 5).
        EXPECT_LE(2 * inLine, blanks) << "level " << level.level << ": " << inLine << " of " << blanks
                                      << " pool slots answer the blank at their place in reading order";
    }
}

TEST_F(ShippedCatalogueTest, NoLayoutIsPlayedTwice) {
    std::map<std::string, int> firstWith;
    for (const auto& level : Levels()) {
        // emplace leaves an existing entry alone, so on a repeat `added` is false and `it` points
        // at the earlier level, which the message names.
        auto [it, added] = firstWith.emplace(Game::Algorithm::LayoutKey(level.info), level.level);
        EXPECT_TRUE(added) << "level " << level.level << " has the layout of level " << it->second;
    }
}

TEST_F(ShippedCatalogueTest, TheFirstLevelsAreEasyAndTheOperatorsComeInEarly) {
    const auto& m = Measured();
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(m[i].blanks, 1) << "level " << i + 1;
        EXPECT_EQ(m[i].width * m[i].height, 25) << "level " << i + 1;
    }
    // Gives the number of the first level that uses the operator at index `op`, where 2 is times
    // and 3 is divide, or 0 if none does. A 0 fails the lower limits below, so an operator that is
    // absent can't pass.
    auto firstUsing = [&](int op) {
        for (std::size_t i = 0; i < m.size(); ++i)
            if (m[i].operators[op] > 0) return Levels()[i].level;
        return 0;
    };
    int firstTimes = firstUsing(2), firstDivide = firstUsing(3);
    EXPECT_GE(firstTimes, 10);
    EXPECT_LE(firstTimes, 20);
    EXPECT_GE(firstDivide, 30);
    EXPECT_LE(firstDivide, 40);
}

TEST_F(ShippedCatalogueTest, BandsOfFiftyClimbSmoothlyOnAGrowingBoard) {
    auto bands = Game::Bands(Levels(), Measured(), BAND);
    ASSERT_GE(bands.size(), 20u);
    EXPECT_EQ(bands.front().medianWidth, 5);
    EXPECT_EQ(bands.front().medianHeight, 5);
    EXPECT_GE(bands.back().medianWidth, 11);
    EXPECT_GE(bands.back().medianHeight, 11);
    for (std::size_t b = 1; b < bands.size(); ++b) {
        const auto& before = bands[b - 1];
        const auto& band = bands[b];
        // Adds the level range to each failure message until this turn of the loop ends.
        SCOPED_TRACE("levels " + std::to_string(band.first) + "-" + std::to_string(band.last));
        EXPECT_GE(band.medianScore, before.medianScore);
        // With the line before, this allows a band 1 to 2 times the score of its predecessor:
        // after 40, anything from 40 to 80.
        EXPECT_LE(band.medianScore, 2 * before.medianScore);
        EXPECT_GE(band.medianArea, before.medianArea);
        EXPECT_GE(band.medianWidth, before.medianWidth);
        EXPECT_GE(band.medianHeight, before.medianHeight);
    }
    int after100 = 0, timesOrDivide = 0;
    for (std::size_t i = 0; i < Levels().size(); ++i) {
        if (Levels()[i].level <= 100) continue;
        ++after100;
        timesOrDivide += Measured()[i].UsesTimesOrDivide() ? 1 : 0;
    }
    // At least 60 percent, in whole numbers: of 900 levels numbered above 100, 540 must use "x" or
    // "/", as 10 * 540 = 6 * 900.
    EXPECT_GE(10 * timesOrDivide, 6 * after100);
}

} // namespace
