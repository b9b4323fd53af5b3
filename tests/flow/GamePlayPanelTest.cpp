#include <gtest/gtest.h>

#include <vector>

#include "LevelFlowTest.h"
#include "platform/App.h"

using flow_test::LevelFlowTest;

namespace {

class GamePlayPanelTest : public LevelFlowTest {
protected:
    void Click(platform::Button* button) {
        platform::PointerEventData data;
        button->OnPointerClick(data);
    }
    void ClickHint() {
        platform::PointerEventData data;
        hint->OnPointerClick(data);
    }
};

TEST_F(GamePlayPanelTest, ButtonsFollowTheLevelAndTheStoredProgressEveryFrame) {
    struct Case {
        int completed;
        int level;
        bool next;
        bool previous;
        bool skip;
    };
    const std::vector<Case> cases{
        {0, 1, false, false, true},  // a fresh start
        {3, 2, true, true, false},   // replaying a completed level
        {4, 5, false, true, true},   // the last level, not yet done
        {5, 5, false, true, false},  // the last level, done: still no next
        {2, 3, false, true, true},
    };
    for (const auto& c : cases) {
        LevelManager::SetCompletedLevel(c.completed);
        MyGame::GameManager::SetLoadGameData(LoadGameData{c.level});
        StartGame();
        Frames(1);
        EXPECT_EQ(next->Interactable(), c.next) << c.completed << "/" << c.level;
        EXPECT_EQ(previous->Interactable(), c.previous) << c.completed << "/" << c.level;
        EXPECT_EQ(skip->Interactable(), c.skip) << c.completed << "/" << c.level;
        EXPECT_EQ(caption->GetText(), "Level " + std::to_string(c.level));
    }
}

TEST_F(GamePlayPanelTest, TheHintButtonShowsTheStockAndNeedsARewardedAdWhenEmpty) {
    Game::ResourceManager::SetHints(0);
    std::vector<bool> countStates;
    StartGame();
    hint->OnCountStateChanged().Subscribe([&](bool above) { countStates.push_back(above); });
    Frames(1);
    EXPECT_EQ(hint->Count(), 0);
    EXPECT_FALSE(hint->Interactable());
    provider->rewarded = true;
    Frames(1);
    EXPECT_TRUE(hint->Interactable());
    Game::ResourceManager::SetHints(2);
    provider->rewarded = false;
    // The button takes the new count in one frame, the screen follows it in the next.
    Frames(2);
    EXPECT_EQ(hint->Count(), 2);
    EXPECT_TRUE(hint->Interactable());
    EXPECT_EQ(countStates, (std::vector<bool>{true}));
}

TEST_F(GamePlayPanelTest, AHintSpendsOneAndIsRefusedWhileRunningOrAfterTheLevel) {
    StartGame();
    Frames(1);
    ClickHint();
    EXPECT_EQ(Game::ResourceManager::Hints(), 4);
    EXPECT_TRUE(board.hints->IsHinting());
    ClickHint();
    EXPECT_EQ(Game::ResourceManager::Hints(), 4);
    Seconds(2);
    EXPECT_FALSE(board.hints->IsHinting());

    levels->SetCurrentState(LevelManager::State::Over);
    ClickHint();
    EXPECT_EQ(Game::ResourceManager::Hints(), 4);
    EXPECT_FALSE(board.hints->IsHinting());
    EXPECT_EQ(provider->rewardedShows, 0);
}

TEST_F(GamePlayPanelTest, WithoutHintsARewardedAdAddsTheRewardOrReportsTheFailure) {
    struct Case {
        bool success;
        bool failPopUp;
        int hintsAfter;
        std::string popUpTitle;
    };
    const std::vector<Case> cases{{true, false, 3, ""}, {false, false, 0, ""}, {false, true, 0, "No video"}};
    texts->Set("POPUP_ADS_HINT_FAIL_TITLE", "No video");
    texts->Set("POPUP_ADS_HINT_FAIL_MESSAGE", "Try again later");
    for (const auto& c : cases) {
        bools->Set("POPUP_ADS_HINT_FAIL", c.failPopUp);
        Game::ResourceManager::SetHints(0);
        StartGame();
        Frames(1);
        // Not interactable (nothing loaded), yet a click still asks for the ad.
        EXPECT_FALSE(hint->Interactable());
        const int showsBefore = provider->rewardedShows;
        provider->rewarded = c.success;
        ClickHint();
        if (c.success) {
            ASSERT_EQ(provider->rewardedShows, showsBefore + 1);
            provider->pending(true);
        }
        EXPECT_EQ(Game::ResourceManager::Hints(), c.hintsAfter);
        EXPECT_FALSE(board.hints->IsHinting());
        Frames(1);
        auto& popUp = Game::SharedUIManager::GetPopUpPanel();
        EXPECT_EQ(popUp.Showing(), !c.popUpTitle.empty());
        if (!c.popUpTitle.empty()) {
            EXPECT_EQ(popUp.TitleText(), c.popUpTitle);
            EXPECT_EQ(popUp.MessageText(), "Try again later");
            popUp.Hide(false, {});
        }
        provider->rewarded = false;
    }
}

TEST_F(GamePlayPanelTest, TheHintAdConfirmationNamesTheRewardAndOnlyYesShowsTheAd) {
    bools->Set("POPUP_ADS_HINT", true);
    texts->Set("POPUP_ADS_HINT_TITLE", "More hints?");
    texts->Set("POPUP_ADS_HINT_MESSAGE", "Watch a video for {0} hints");
    Game::ResourceManager::SetHints(0);
    StartGame();
    Frames(1);
    provider->rewarded = true;
    ClickHint();
    auto& popUp = Game::SharedUIManager::GetPopUpPanel();
    ASSERT_TRUE(popUp.Showing());
    EXPECT_EQ(popUp.TitleText(), "More hints?");
    EXPECT_EQ(popUp.MessageText(), "Watch a video for 3 hints");
    EXPECT_EQ(popUp.ShownButtonTitles(), (std::vector<std::string>{"No", "Yes"}));
    EXPECT_EQ(provider->rewardedShows, 0);
    popUp.MViewModel().Buttons[1].Callback();
    EXPECT_EQ(provider->rewardedShows, 1);
}

TEST_F(GamePlayPanelTest, SkipAfterTheRewardReloadsTheScreenOnTheNextLevel) {
    StartGame();
    Frames(1);
    provider->rewarded = true;
    Click(skip);
    ASSERT_EQ(provider->rewardedShows, 1);
    const int buildsBefore = builds;
    provider->pending(true);
    EXPECT_EQ(LevelManager::CompletedLevel(), 1);
    Seconds(1.5f);
    EXPECT_EQ(builds, buildsBefore + 1);
    EXPECT_EQ(levels->Level(), 2);
}

TEST_F(GamePlayPanelTest, AFailedSkipAdChangesNothing) {
    bools->Set("POPUP_ADS_SKIP_FAIL", true);
    texts->Set("POPUP_ADS_SKIP_FAIL_TITLE", "Sorry");
    StartGame();
    Frames(1);
    const int buildsBefore = builds;
    Click(skip);
    Seconds(1.5f);
    EXPECT_EQ(builds, buildsBefore);
    EXPECT_EQ(LevelManager::CompletedLevel(), 0);
    EXPECT_EQ(levels->Level(), 1);
    EXPECT_EQ(Game::SharedUIManager::GetPopUpPanel().TitleText(), "Sorry");
}

TEST_F(GamePlayPanelTest, NextAndPreviousLoadInPlaceWithinTheCatalogue) {
    LevelManager::SetCompletedLevel(5);
    MyGame::GameManager::SetLoadGameData(LoadGameData{4});
    StartGame();
    const int buildsBefore = builds;
    panel->NextLevel();
    EXPECT_EQ(levels->Level(), 5);
    panel->NextLevel();
    EXPECT_EQ(levels->Level(), 5);
    panel->PreviousLevel();
    EXPECT_EQ(levels->Level(), 4);
    EXPECT_EQ(builds, buildsBefore);
}

TEST_F(GamePlayPanelTest, TheEditButtonIsShownOnlyInDevelopmentMode) {
    for (bool development : {false, true}) {
        platform::App::SetDevelopment(development);
        StartGame();
        EXPECT_EQ(edit->GetGameObject()->ActiveSelf(), development);
    }
    platform::App::SetDevelopment(false);
}

TEST_F(GamePlayPanelTest, MoreOpensTheMoreOptionsPanel) {
    StartGame();
    panel->OnClickMore();
    EXPECT_TRUE(more->Showing());
    panel->OnClickMore();
    EXPECT_TRUE(more->Showing());
}

} // namespace
