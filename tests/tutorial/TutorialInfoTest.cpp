/*
 * Checks how the tutorial script is loaded through TutorialInfo::Default, with an asset override
 * deciding which file it reads. The shipped script is followed action by action and must solve its
 * own puzzle; small scripts written to a temporary file cover what may be left out and what is
 * refused. A refused script gives null and one error line in the log. The override is static and
 * outlives a test, so the fixture's destructor points it back at the shipped script.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "TutorialTestSupport.h"
#include "platform/Assets.h"
#include "puzzle/SimpleEquationCalculator.h"
#include "tutorial/TutorialInfo.h"
#include "support/TestFolder.h"

namespace tutorial_test {
namespace {

using Game::Tutorial::ActionType;
using Game::Tutorial::TutorialInfo;

class TutorialInfoTest : public TutorialTest {
protected:
    // Runs before the base fixture takes the engine down. The error_code overload keeps a failed
    // removal from throwing, which in a destructor would end the process.
    ~TutorialInfoTest() override {
        std::error_code ec;
        if (!file.empty()) std::filesystem::remove(file, ec);
        platform::Assets::SetOverride(TutorialInfo::ASSET_NAME,
                                      std::filesystem::path(SUMWEAVE_SOURCE_DIR) / "data" / "Tutorial.json");
    }
    // Makes the script asset read this text.
    void UseScript(const std::string& text) {
        // concat adds no separator, so this is a file directly in the temporary folder, such as
        // sumweave-tutorial-42-StepsAndTheirPartsMayBeLeftOut.json for process 42, and no folder
        // has to be created first.
        file = testing_support::TestFolder("sumweave-tutorial").concat(".json");
        std::ofstream(file) << text;
        platform::Assets::SetOverride(TutorialInfo::ASSET_NAME, file);
    }

    std::filesystem::path file;
};

TEST_F(TutorialInfoTest, TheShippedScriptTeachesTappingThenDraggingAndSolvesItsPuzzle) {
    auto info = TutorialInfo::Default();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error), std::vector<std::string>{});
    const Game::PuzzleInfo& puzzle = info->GetPuzzleInfo();

    std::map<platform::Vector2Int, Game::HolderInfo> holders;
    for (const auto& h : puzzle.holders) holders[h.coordinate] = h;
    std::map<platform::Vector2Int, std::string> placed;
    std::vector<ActionType> kinds;
    for (const auto* step : info->Steps()) {
        EXPECT_FALSE(step->Title().empty());
        EXPECT_FALSE(step->Message().empty());
        for (const auto* action : step->Actions()) {
            kinds.push_back(action->GetActionType());
            auto it = holders.find(action->Target());
            ASSERT_NE(it, holders.end()) << "an action aims at no holder";
            EXPECT_FALSE(it->second.isFixed) << "an action aims at a given cell";
            EXPECT_EQ(action->Value(), it->second.value) << "an action places a wrong number";
            // emplace leaves an existing entry alone and returns false in second, which is how a
            // repeated target shows up.
            EXPECT_TRUE(placed.emplace(action->Target(), action->Value()).second) << "a blank is filled twice";
        }
    }
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_EQ(kinds[0], ActionType::Click);
    EXPECT_EQ(kinds[1], ActionType::Drag);
    // Comparing counts is enough, since the loop above checks that each target is a holder, isn't
    // fixed and comes up once.
    EXPECT_EQ(placed.size(), puzzle.Cells().size()) << "the steps leave blanks unfilled";

    // With every blank filled as the steps say, every equation is right.
    ASSERT_FALSE(puzzle.equations.empty());
    for (const auto& equation : puzzle.equations) {
        std::vector<std::string> members;
        for (const auto& c : equation->Coordinates()) {
            ASSERT_TRUE(holders.count(c)) << "an equation runs over an empty position";
            // A given cell brings its own value, a blank the one the steps placed there. A blank
            // that no step filled counts as an empty string, because operator[] inserts one.
            members.push_back(holders[c].isFixed ? holders[c].value : placed[c]);
        }
        EXPECT_TRUE(SimpleEquationCalculator::IsRight(members));
    }
}

TEST_F(TutorialInfoTest, StepsAndTheirPartsMayBeLeftOut) {
    UseScript(R"({"_puzzleInfo": {"gridSize": {"x": 1, "y": 1}, "holders": [], "equations": []},
                  "_steps": [{"_title": "Only words"}]})");
    auto info = TutorialInfo::Default();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->Steps().size(), 1u);
    EXPECT_EQ(info->Steps()[0]->Title(), "Only words");
    EXPECT_EQ(info->Steps()[0]->Message(), "");
    EXPECT_TRUE(info->Steps()[0]->Actions().empty());

    UseScript(R"({"_puzzleInfo": {"gridSize": {"x": 1, "y": 1}, "holders": [], "equations": []}})");
    // The path depends on the test's name, so the second script replaces the first under the same
    // path. Clearing the cache drops what was kept from the first load.
    platform::Assets::ClearCache();
    info = TutorialInfo::Default();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->Steps().empty());
}

struct BadScript {
    std::string name;
    std::string text;
    std::string named;  // what the error line must name
};
void PrintTo(const BadScript& c, std::ostream* out) { *out << c.name; }

class BadTutorialScriptTest : public TutorialInfoTest, public testing::WithParamInterface<BadScript> {};

TEST_P(BadTutorialScriptTest, IsReportedOnceNamingTheFileAndGivesNoScript) {
    UseScript(GetParam().text);
    EXPECT_EQ(TutorialInfo::Default(), nullptr);
    const auto errors = log.Texts(platform::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.filename().string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().named), std::string::npos) << errors[0];
}

// A bare member without outer braces, pasted after an opening brace by the cases below.
// StepsAndTheirPartsMayBeLeftOut loads the same puzzle, so what gets these cases refused lies in
// their steps.
constexpr const char* PUZZLE = R"("_puzzleInfo": {"gridSize": {"x": 1, "y": 1}, "holders": [], "equations": []})";

INSTANTIATE_TEST_SUITE_P(
    Scripts, BadTutorialScriptTest,
    testing::Values(BadScript{"NotJson", "{\"_steps\": [", "line 1"},
                    BadScript{"NoPuzzle", R"({"_steps": []})", "_puzzleInfo"},
                    BadScript{"StepsNotAList", (std::string("{") + PUZZLE + R"(, "_steps": 3})"), "_steps"},
                    BadScript{"ActionTypeAsText",
                              (std::string("{") + PUZZLE +
                               R"(, "_steps": [{"_actions": [{"_actionType": "tap", "_target": {"x": 0, "y": 0}, "_value": "1"}]}]})"),
                              "_actionType"},
                    BadScript{"ActionWithoutTarget",
                              (std::string("{") + PUZZLE +
                               R"(, "_steps": [{"_actions": [{"_actionType": 0, "_value": "1"}]}]})"),
                              "_target"},
                    BadScript{"TitleAsNumber", (std::string("{") + PUZZLE + R"(, "_steps": [{"_title": 7}]})"),
                              "_title"}),
    [](const testing::TestParamInfo<BadScript>& info) { return info.param.name; });

TEST_F(TutorialInfoTest, AMissingScriptIsReportedOnce) {
    // Only the path is set and nothing is written there, so the load meets a missing file. The
    // destructor's remove doesn't mind that either.
    file = std::filesystem::temp_directory_path() / ("sumweave-tutorial-" + std::to_string(::getpid()) + "-none.json");
    platform::Assets::SetOverride(TutorialInfo::ASSET_NAME, file);
    EXPECT_EQ(TutorialInfo::Default(), nullptr);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error).size(), 1u);
}

} // namespace
} // namespace tutorial_test
