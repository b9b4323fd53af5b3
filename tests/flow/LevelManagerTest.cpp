/*
 * Checks how the level manager picks a level, stores progress, reports a missing level and clears
 * the board between levels. Tests set static progress and a requested level, start the game and
 * read the result from the manager of the newest build. Static events are observed through lambdas
 * that capture locals, so each subscription is dropped before those locals go. Pop-ups and reloads
 * take time, which is why some checks follow a wait.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/CellPool.h"
#include "board/CellHolder.h"
#include "board/MemberCell.h"
#include "LevelFlowTest.h"
#include "state/PrefManager.h"

using flow_test::LevelFlowTest;

namespace {

class LevelManagerTest : public LevelFlowTest {};

TEST_F(LevelManagerTest, TheScreenStartsAtTheRequestedLevelOrAfterTheStoredProgress) {
    struct Case {
        int stored;
        std::optional<int> requested;
        int expected;
    };
    // Without a request the game starts one past the stored progress: 3 gives 4. A positive
    // request wins even beyond the progress, as 4 does with nothing stored. Requests of 0 and -1
    // count as none, so stored 2 gives 3.
    const std::vector<Case> cases{{0, std::nullopt, 1}, {3, std::nullopt, 4}, {3, 1, 1}, {0, 4, 4},
                                  {2, 0, 3},            {2, -1, 3}};
    for (const auto& c : cases) {
        LevelManager::SetCompletedLevel(c.stored);
        // An empty optional is set explicitly, because the request is static and the one from the
        // previous case would still be there.
        MyGame::GameManager::SetLoadGameData(c.requested ? std::optional<LoadGameData>(LoadGameData{*c.requested})
                                                         : std::nullopt);
        StartGame();
        EXPECT_EQ(levels->Level(), c.expected) << c.stored;
        EXPECT_EQ(levels->CurrentState(), LevelManager::State::Playing);
        EXPECT_EQ(LevelManager::Instance(), levels);
    }
}

TEST_F(LevelManagerTest, ProgressAtTheEndOfTheCatalogueRaisesLevelDidntExistAndReplaysTheLastLevel) {
    LevelManager::SetCompletedLevel(5);
    std::vector<LevelManager::State> statesSeen;
    std::vector<int> levelsSeen;
    auto token = LevelManager::LevelDidntExist().Subscribe([&] {
        // Recorded inside the handler, since the manager moves on right after the event and both
        // values would be different once StartGame returns.
        statesSeen.push_back(LevelManager::Instance()->CurrentState());
        levelsSeen.push_back(LevelManager::Instance()->Level());
    });
    StartGame();
    LevelManager::LevelDidntExist().Unsubscribe(token);
    EXPECT_EQ(statesSeen, std::vector<LevelManager::State>{LevelManager::State::None});
    // Progress of 5 asks for level 6, and that is the number visible during the event. Afterwards
    // the manager falls back to 5, the last level there is.
    EXPECT_EQ(levelsSeen, std::vector<int>{6});
    EXPECT_EQ(levels->Level(), 5);
    EXPECT_EQ(levels->CurrentState(), LevelManager::State::Playing);

    // The screen says so a tenth of a second later.
    auto& popUp = Game::SharedUIManager::GetPopUpPanel();
    // Three frames on top of the one in StartGame come to about 0.07 seconds, still short of the
    // delay. The 0.2 seconds that follow go well past it.
    Frames(3);
    EXPECT_FALSE(popUp.Showing());
    Seconds(0.2f);
    EXPECT_TRUE(popUp.Showing());
    EXPECT_EQ(popUp.TitleText(), "All Levels Completed!");
    EXPECT_EQ(popUp.MessageText(), "You have completed all levels. Please wait for the next update.");
    EXPECT_EQ(popUp.ShownButtonTitles(), std::vector<std::string>{"Ok"});
}

TEST_F(LevelManagerTest, CompletionStoresTheHigherProgressBeforeSubscribersHearOfIt) {
    struct Case {
        int stored;
        int level;
        int expected;
    };
    // The stored value becomes the higher of progress and finished level: replaying 3 with 7
    // stored keeps 7, and finishing 8 raises it to 8.
    const std::vector<Case> cases{{7, 3, 7}, {7, 8, 8}, {0, 1, 1}, {4, 4, 4}};
    // The default five levels would not reach level 8, which one case plays.
    UseCatalogue(9);
    for (const auto& c : cases) {
        LevelManager::SetCompletedLevel(c.stored);
        MyGame::GameManager::SetLoadGameData(LoadGameData{c.level});
        StartGame();
        // Starts at a value that progress cannot have, so a handler that was not called shows up
        // as a mismatch.
        int storedSeen = -1;
        LevelManager::State stateSeen = LevelManager::State::None;
        auto token = LevelManager::LevelCompleted().Subscribe([&] {
            storedSeen = LevelManager::CompletedLevel();
            stateSeen = levels->CurrentState();
        });
        // Called directly in place of solving the board, so the test depends on the manager's own
        // steps and not on the puzzle.
        levels->ControllerOnCompleted();
        LevelManager::LevelCompleted().Unsubscribe(token);
        EXPECT_EQ(storedSeen, c.expected) << c.stored << " " << c.level;
        EXPECT_EQ(stateSeen, LevelManager::State::Over);
        // Reads the preference itself, which shows that the progress was written to storage under
        // this key and not just held in memory.
        EXPECT_EQ(Game::PrefManager::GetInt("CompletedLevel"), c.expected);
    }
}

TEST_F(LevelManagerTest, SkipCountsOnlyTheNextLevelToCompleteAndReloadsTheScreen) {
    struct Case {
        int stored;
        int level;
        int storedAfter;
    };
    // Skipping level 8 with 7 stored counts it as done. Skipping level 4 with 7 stored changes
    // nothing, and the reload then goes to level 8, one past the progress, not to 5.
    const std::vector<Case> cases{{7, 8, 8}, {7, 4, 7}, {0, 1, 1}};
    UseCatalogue(12);
    for (const auto& c : cases) {
        LevelManager::SetCompletedLevel(c.stored);
        MyGame::GameManager::SetLoadGameData(LoadGameData{c.level});
        StartGame();
        const int buildsBefore = builds;
        levels->Skip();
        EXPECT_EQ(LevelManager::CompletedLevel(), c.storedAfter);
        // Through the loading panel: its show, then the load, then the first frame of the new screen.
        Seconds(1.5f);
        ASSERT_EQ(builds, buildsBefore + 1);
        // The pointer was replaced by the rebuild, so this reads the new manager.
        EXPECT_EQ(levels->Level(), c.storedAfter + 1);
        // A request of -1 means no particular level, which is how the reload comes to follow the
        // stored progress.
        EXPECT_EQ(MyGame::GameManager::GetLoadGameData()->Level, -1);
    }
}

TEST_F(LevelManagerTest, StartingTheFirstSamplePuzzleSetsUpEveryBoardPart) {
    StartGame();
    const auto& tiles = board.grid->Tiles();
    EXPECT_EQ(tiles.size(), 42u);
    int active = 0, given = 0;
    for (const auto& tile : tiles) {
        if (tile->Active()) ++active;
        if (tile->Item()) ++given;
    }
    EXPECT_EQ(active, 21);
    EXPECT_EQ(given, 16);
    // Five cells for the five blanks, 21 active tiles less 16 given. The order matters and the
    // second 9 is a cell of its own.
    EXPECT_EQ(PoolValues(), (std::vector<std::string>{"9", "5", "8", "9", "17"}));
}

TEST_F(LevelManagerTest, LoadingAnotherLevelLeavesNothingOfTheFirstOnTheBoard) {
    StartGame();
    // The reference turns false once its object is destroyed, so it can be checked safely after
    // the load. A raw pointer could not tell.
    platform::Ref<Game::Cell> placed(PoolCell(0));
    // Moves a pool cell onto the grid, so that at the time of the load it belongs to no pool slot
    // and has to be cleaned up with the tiles.
    board.pool->Remove(placed.Get());
    board.controller->AddCell(placed.Get(), {1, 0});
    levels->LoadLevel(2);
    Frames(1);
    EXPECT_FALSE(placed);
    EXPECT_EQ(PoolValues(), Game::SamplePuzzleInfos::Infos()[1].Trim().Cells());
    for (const auto& tile : board.grid->Tiles()) {
        if (tile->Item()) {
            // A fixed item came with the new level. An item that is not fixed could only be a
            // leftover of the player's move.
            EXPECT_TRUE(tile->FixedItem()) << tile->Coordinate().x;
        }
    }
}

TEST_F(LevelManagerTest, AGapInTheCatalogueMovesOnToTheNextLevelThatIsThere) {
    // Levels 1, 2, 4 and 5 remain, so a request for 3 has a later level to move on to, unlike
    // progress past the end.
    UseCatalogue(5, {3});
    MyGame::GameManager::SetLoadGameData(LoadGameData{3});
    StartGame();
    EXPECT_EQ(levels->Level(), 4);
    EXPECT_EQ(levels->CurrentState(), LevelManager::State::Playing);
    EXPECT_TRUE(log.Contains("Level 3 is missing from the level catalogue"));
}

TEST_F(LevelManagerTest, AnEmptyCatalogueSaysTheLevelsCouldNotBeReadWithoutAnyLevel) {
    UseCatalogue(0);
    int raised = 0;
    auto token = LevelManager::LevelDidntExist().Subscribe([&] { ++raised; });
    StartGame();
    LevelManager::LevelDidntExist().Unsubscribe(token);
    // Raised once even though there is no level to fall back to, so the manager gives up and does
    // not go on trying. The state then stays None.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(levels->CurrentState(), LevelManager::State::None);
    EXPECT_TRUE(log.Contains("holds no level to play"));
    Seconds(0.3f);
    // Nothing was completed: the player hears that the levels are missing, not that they are done.
    EXPECT_EQ(Game::SharedUIManager::GetPopUpPanel().TitleText(), Game::UIManager::NO_LEVELS_TITLE);
    EXPECT_NE(Game::SharedUIManager::GetPopUpPanel().MessageText().find("could not be read"), std::string::npos);
}

} // namespace
