/*
 * Drives the play screen as a player would, through direct clicks and queued pointer events, and
 * checks buttons, hints, ads, pop-ups and level changes by what they leave behind. A test stores
 * progress, the level to load and any presets first, calls StartGame to build the screen from
 * them, then runs frames and compares. Hints take many frames, so tests let time pass or call
 * Settle before reading the board or the stock. The paid-hint cases run through a subclass that
 * opens the fixture's helpers to plain functions. Ads come from a provider whose availability and
 * outcome the test sets by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LevelFlowTest.h"
#include "board/CellHolder.h"
#include "board/ClickInteractionHandler.h"
#include "board/DragInteractionHandler.h"
#include "board/MoveCellTransporter.h"
#include "flow/FreeHint.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "platform/ads_sdk/Consent.h"
#include "puzzle/SamplePuzzleInfos.h"
#include "reasoning/TechniqueSolver.h"

using flow_test::LevelFlowTest;

namespace {

// The helpers look things up in `board` at the moment of the call and keep nothing, so a test may
// call StartGame several times and still reach the current cells.
class GamePlayPanelTest : public LevelFlowTest {
protected:
    // Calls the handler directly with default event data, without a pointer position or a frame. A
    // button that is not interactable still receives the click, so its handler decides what
    // happens.
    void Click(platform::Button* button) {
        platform::PointerEventData data;
        button->OnPointerClick(data);
    }
    void ClickHint() {
        platform::PointerEventData data;
        hint->OnPointerClick(data);
    }
    // The caller must name a coordinate that has a tile: ValueAt and the taps use the result
    // without checking it for null.
    Game::CellHolder* H(int x, int y) { return (*board.grid)[platform::Vector2Int{x, y}]; }
    // A holder without an item gives "", because dynamic_cast of a null pointer is null. An
    // expected "" therefore means that no member cell has landed there.
    std::string ValueAt(int x, int y) {
        auto* cell = dynamic_cast<Game::MemberCell*>(H(x, y)->Item());
        return cell ? cell->Value() : "";
    }
    // Returns the first match in pool order, or nullptr when the pool holds no such value. The
    // null result also serves as a wait condition, for a cell that is on its way back to the pool.
    Game::Cell* PoolCellWorth(const std::string& value) {
        for (auto* cell : board.pool->Cells())
            if (auto* member = dynamic_cast<Game::MemberCell*>(cell); member && member->Value() == value) return cell;
        return nullptr;
    }
    static platform::Vector2 PixelOf(const platform::Component* component) {
        return platform::Canvas::CenterPixelOf(component->GetGameObject());
    }
    // Press and release are queued with a frame between them, so the press is handled before the
    // release exists. Two frames have passed on return, which is short enough for a cell sent off
    // by the tap to be still in flight.
    void Tap(platform::Vector2 p) {
        engine->GetInput().QueuePointerDown(p);
        Frames(1);
        engine->GetInput().QueuePointerUp(p);
        Frames(1);
    }
    // Frames until no hint runs and nothing flies (generous: a hint takes well under a second).
    void Settle() {
        // The cap of 600 frames is ten seconds at the 60 frames a second that Seconds counts with.
        // It turns a hint that never ends into a failure instead of an endless loop.
        for (int i = 0; i < 600 && (board.hints->IsHinting() || board.transporter->MovingCount() > 0); ++i) Frames(1);
        // A fatal assertion leaves just this function; the calling test goes on to its own checks.
        ASSERT_FALSE(board.hints->IsHinting());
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
    // The rows follow three conditions: next needs a level that is completed and below the last,
    // 5; previous needs a level above 1; skip needs a level beyond the completed ones. With 3
    // completed and level 2 loaded, 2 <= 3 and 2 < 5 allow next, 2 > 1 allows previous, and 2 > 3
    // fails, so skip is off.
    const std::vector<Case> cases{
        {0, 1, false, false, true},  // a fresh start
        {3, 2, true, true, false},   // replaying a completed level
        {4, 5, false, true, true},   // the last level, not yet done
        {5, 5, false, true, false},  // the last level, done: still no next
        {2, 3, false, true, true},
    };
    for (const auto& c : cases) {
        // Progress and level go in before StartGame, and the frame after it lets the panel bring
        // its buttons up to date.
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

TEST_F(GamePlayPanelTest, TheLineUnderTheCaptionNamesThePuzzlesTier) {
    for (int level : {1, 2}) {
        // Completing the level before makes this one the next to play: 0 completed for level 1, 1
        // for level 2.
        LevelManager::SetCompletedLevel(level - 1);
        MyGame::GameManager::SetLoadGameData(LoadGameData{level});
        StartGame();
        // The text is made anew after StartGame, under the caption of the screen just built, and
        // the panel fills it in the following frame.
        auto* tier = platform::GameObject::Create("Tier", caption->GetGameObject())->AddComponent<platform::Text>();
        panel->SetTierText(tier);
        Frames(1);
        // Level 1 reads sample 0 and level 2 sample 1, so the expected tier is computed from the
        // puzzle itself and not written down here.
        const auto& info = Game::SamplePuzzleInfos::Infos()[(level - 1) % 2];
        auto grade = Game::Reasoning::GradePuzzle(info);
        ASSERT_TRUE(grade.solved) << level;
        EXPECT_EQ(tier->GetText(), Game::GamePlayPanel::TierText(Game::Reasoning::TierOf(grade))) << level;
        // Without this check, two empty strings would satisfy the comparison above.
        EXPECT_FALSE(tier->GetText().empty());
    }
}

TEST_F(GamePlayPanelTest, NoTierShowsWithoutAPuzzle) {
    UseCatalogue(0);
    StartGame();
    auto* tier = platform::GameObject::Create("Tier", caption->GetGameObject())->AddComponent<platform::Text>();
    // Starting from a text that is not empty proves that the panel clears the line, not merely
    // that it leaves it alone.
    tier->SetText("stale");
    panel->SetTierText(tier);
    Frames(2);
    EXPECT_EQ(tier->GetText(), "");
}

TEST_F(GamePlayPanelTest, WithNoLevelToPlayNothingCanBeHintedSkippedOrLeft) {
    UseCatalogue(0);
    // Four completed levels and three hints would enable buttons on a normal level, so the
    // disabled ones below must come from the empty catalogue.
    LevelManager::SetCompletedLevel(4);
    Game::ResourceManager::SetHints(3);
    StartGame();
    Frames(2);
    EXPECT_FALSE(next->Interactable());
    EXPECT_FALSE(previous->Interactable());
    EXPECT_FALSE(skip->Interactable());
    EXPECT_FALSE(hint->Interactable());
    // The catalogue's one line, not one a frame.
    EXPECT_EQ(log.Texts(platform::LogLevel::Error).size(), 1u);
}

TEST_F(GamePlayPanelTest, TheHintButtonShowsTheStockAndNeedsARewardedAdWhenEmpty) {
    Game::ResourceManager::SetHints(0);
    std::vector<bool> countStates;
    StartGame();
    // Subscribed after StartGame, so states reported while the screen was being built are not in
    // the list.
    hint->OnCountStateChanged().Subscribe([&](bool above) { countStates.push_back(above); });
    Frames(1);
    EXPECT_EQ(hint->Count(), 0);
    EXPECT_FALSE(hint->Interactable());
    // An available video enables the button although the stock is still 0.
    provider->rewarded = true;
    Frames(1);
    EXPECT_TRUE(hint->Interactable());
    Game::ResourceManager::SetHints(2);
    // The video is withdrawn as the stock rises to 2, so the button can stay enabled through the
    // stock alone.
    provider->rewarded = false;
    // The button takes the new count in one frame, the screen follows it in the next.
    Frames(2);
    EXPECT_EQ(hint->Count(), 2);
    EXPECT_TRUE(hint->Interactable());
    // One entry: the count went above zero once, from 0 to 2. The video coming and going changes
    // whether the button can be pressed, but not this state.
    EXPECT_EQ(countStates, (std::vector<bool>{true}));
}

TEST_F(GamePlayPanelTest, AHintSpendsOneAndIsRefusedWhileRunningOrAfterTheLevel) {
    StartGame();
    Frames(1);
    ClickHint();
    EXPECT_TRUE(board.hints->IsHinting());
    // Paid for when the cell lands, not before.
    EXPECT_EQ(Game::ResourceManager::Hints(), 5);
    // Pressed while the first hint runs. Had it been accepted, the stock would end at 3 instead of
    // 4.
    ClickHint();
    Seconds(2);
    EXPECT_FALSE(board.hints->IsHinting());
    EXPECT_EQ(Game::ResourceManager::Hints(), 4);

    // Hints are left in stock here, so the refusal comes from the level's state and not from an
    // empty stock.
    levels->SetCurrentState(LevelManager::State::Over);
    ClickHint();
    EXPECT_EQ(Game::ResourceManager::Hints(), 4);
    EXPECT_FALSE(board.hints->IsHinting());
    EXPECT_EQ(provider->rewardedShows, 0);
}

// Declared before the fixture that takes it as a parameter, which is why `play` receives the base
// fixture and the lambdas cast down to PaidHintTest. It is a plain function pointer, so the
// lambdas cannot capture anything.
struct PaidHintCase {
    const char* name;
    // Sets the board up on level 2 (blanks (2, 2) = 2 and (4, 2) = 10), presses
    // Hint and plays on while the hint runs.
    void (*play)(GamePlayPanelTest& test);
    // The stock starts at 5: 4 means the hint was paid for, 5 that it cost nothing.
    int hintsAfter;
    // What the blanks hold once everything has landed.
    const char* at22;
    const char* at42;
};
// GoogleTest finds this overload by argument type and prints the case by its name instead of
// dumping its bytes.
void PrintTo(const PaidHintCase& c, std::ostream* out) { *out << c.name; }

// The lambdas in the table are not members, so they cannot reach the fixture's protected helpers.
// The using declarations make those helpers public here, which works only through a reference to
// this class.
class PaidHintTest : public GamePlayPanelTest, public testing::WithParamInterface<PaidHintCase> {
public:
    using GamePlayPanelTest::ClickHint;
    using GamePlayPanelTest::Frames;
    using GamePlayPanelTest::H;
    using GamePlayPanelTest::PixelOf;
    using GamePlayPanelTest::PoolCellWorth;
    using GamePlayPanelTest::Tap;
    Game::PlayBoard& Board() { return board; }
    platform::Input& Input() { return engine->GetInput(); }
};

TEST_P(PaidHintTest, AHintIsPaidForOnlyWhenItPlacesACell) {
    const PaidHintCase& c = GetParam();
    LevelManager::SetCompletedLevel(1);
    MyGame::GameManager::SetLoadGameData(LoadGameData{2});
    StartGame();
    Frames(1);
    ASSERT_EQ(Game::ResourceManager::Hints(), 5);
    // Returns with the hint possibly still running, so the expectations have to wait for Settle.
    // An assertion that fails inside `play` ends that function, not this test.
    c.play(*this);
    Settle();
    EXPECT_EQ(Game::ResourceManager::Hints(), c.hintsAfter);
    EXPECT_EQ(ValueAt(2, 2), c.at22);
    EXPECT_EQ(ValueAt(4, 2), c.at42);
}

INSTANTIATE_TEST_SUITE_P(
    Plays, PaidHintTest,
    testing::Values(
        // The player's 2 is still flying to (2, 2): the hint fills the other blank.
        PaidHintCase{"WhileTheFirstBlanksCellFlies",
                     [](GamePlayPanelTest& base) {
                         auto& t = static_cast<PaidHintTest&>(base);
                         // The blank is tapped first to take the focus, then the pool cell, which
                         // sends that cell flying to the blank.
                         t.Tap(t.PixelOf(t.H(2, 2)));
                         t.Tap(t.PixelOf(t.PoolCellWorth("2")));
                         // Guards the premise: once the 2 had landed, the hint would meet an
                         // ordinary filled cell and the case would prove nothing about cells in
                         // flight.
                         ASSERT_TRUE(t.Board().transporter->IsHeadingTo({2, 2}));
                         t.ClickHint();
                     },
                     4, "2", "10"},
        // The 10 the hint sends back is picked up again during the pause: nothing placed.
        PaidHintCase{"TheReturnedCellIsPickedUpDuringThePause",
                     [](GamePlayPanelTest& base) {
                         auto& t = static_cast<PaidHintTest&>(base);
                         Game::Cell* ten = t.PoolCellWorth("10");
                         // The 10 leaves the pool before it is put on (2, 2), so it is never in
                         // both places. It belongs on (4, 2), so the hint has to send it back
                         // before it can place the 2.
                         t.Board().pool->Remove(ten);
                         t.Board().controller->AddCell(ten, {2, 2});
                         t.ClickHint();
                         // Waits for the 10 to be back in the pool, which is the moment the pause
                         // begins. The assertion after it catches a wait that ran out.
                         for (int i = 0; i < 600 && !t.PoolCellWorth("10"); ++i) t.Frames(1);
                         ASSERT_NE(t.PoolCellWorth("10"), nullptr);
                         const platform::Vector2 at = t.PixelOf(ten);
                         t.Input().QueuePointerDown(at);
                         t.Frames(1);
                         // The pointer moves 300 pixels away from the cell and gets three frames,
                         // enough for the press to become a drag that holds the focus.
                         t.Input().QueuePointerMove(at + platform::Vector2{0, -300});
                         t.Frames(3);
                         ASSERT_TRUE(t.Board().drag->Focus());
                         // The drag is held until the hint has given up; releasing earlier would
                         // free the 10 while the hint still runs.
                         for (int i = 0; i < 600 && t.Board().hints->IsHinting(); ++i) t.Frames(1);
                         // Let go near the corner of the screen, away from both blanks, so they
                         // stay empty and the stock stays at 5.
                         t.Input().QueuePointerUp({10, 10});
                         t.Frames(1);
                     },
                     5, "", ""},
        // The same hint with nothing in its way.
        PaidHintCase{"OnAQuietBoard", [](GamePlayPanelTest& base) { static_cast<PaidHintTest&>(base).ClickHint(); },
                     4, "2", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamePlayPanelTest, AHintOnALevelWithoutABlankCostsNothing) {
    Game::PuzzleInfo given = Game::SamplePuzzleInfos::Infos()[1];
    // Fixing every holder of the copied sample leaves the hint no blank to fill.
    for (auto& holder : given.holders) holder.isFixed = true;
    // Installed before StartGame, which loads its level from this catalogue of one.
    platform::Assets::Put<Game::Levels>("Levels", std::make_shared<Game::Levels>(std::vector<Game::Level>{{given, 1}}));
    StartGame();
    Frames(1);
    ClickHint();
    Settle();
    EXPECT_EQ(Game::ResourceManager::Hints(), 5);
}

TEST_F(GamePlayPanelTest, AFocusEndsWithItsBoardWhenNextOrPreviousLoadsAnotherLevel) {
    for (bool forward : {true, false}) {
        // With all five levels completed, neither direction is barred by progress: forward goes
        // from 1 to 2, back from 2 to 1.
        LevelManager::SetCompletedLevel(5);
        MyGame::GameManager::SetLoadGameData(LoadGameData{forward ? 1 : 2});
        StartGame();
        Frames(1);
        Game::CellHolder* blank = nullptr;
        // Picks the first active tile without an item; `!blank` keeps later matches from replacing
        // it.
        for (const auto& tile : board.grid->Tiles())
            if (!blank && tile && tile->Active() && !tile->Item()) blank = tile.Get();
        ASSERT_NE(blank, nullptr);
        Tap(PixelOf(blank));
        ASSERT_TRUE(board.click->Focus());
        if (forward) panel->NextLevel();
        else panel->PreviousLevel();
        Frames(1);
        EXPECT_EQ(levels->Level(), forward ? 2 : 1);
        EXPECT_FALSE(board.click->Focus()) << (forward ? "Next" : "Previous");
        // The new level takes taps as any level does.
        Game::CellHolder* fresh = nullptr;
        // Searched again because `blank` belongs to the board that was just replaced.
        for (const auto& tile : board.grid->Tiles())
            if (!fresh && tile && tile->Active() && !tile->Item()) fresh = tile.Get();
        ASSERT_NE(fresh, nullptr);
        Tap(PixelOf(fresh));
        // Any pool cell will do, since the check asks where it flies and not whether its value
        // fits.
        Tap(PixelOf(board.pool->Cells().front()));
        EXPECT_TRUE(board.transporter->IsHeadingTo(fresh->Coordinate())) << (forward ? "Next" : "Previous");
    }
}

TEST_F(GamePlayPanelTest, WithoutHintsARewardedAdAddsTheRewardOrReportsTheFailure) {
    struct Case {
        bool success;
        bool failPopUp;
        int hintsAfter;
        std::string popUpTitle;
    };
    // A reward only fills the stock: 3 in, none spent and nothing placed.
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
        // The provider keeps counting across the rows, so the test compares with the count before
        // the click.
        const int showsBefore = provider->rewardedShows;
        // Set after the check that the button is disabled, so a successful row has a video ready
        // when the click asks for one.
        provider->rewarded = c.success;
        ClickHint();
        if (c.success) {
            ASSERT_EQ(provider->rewardedShows, showsBefore + 1);
            // Plays the end of the video with the reward earned. The hint must not start by
            // itself: the player has to press again to spend one.
            provider->pending(true);
            EXPECT_FALSE(board.hints->IsHinting());
        }
        Settle();
        Frames(1);
        EXPECT_EQ(Game::ResourceManager::Hints(), c.hintsAfter);
        EXPECT_EQ(ValueAt(1, 0), "");
        auto& popUp = Game::SharedUIManager::GetPopUpPanel();
        // The second row has its pop-up preset off and expects none; the third has it on and
        // expects the title.
        EXPECT_EQ(popUp.Showing(), !c.popUpTitle.empty());
        if (!c.popUpTitle.empty()) {
            EXPECT_EQ(popUp.TitleText(), c.popUpTitle);
            EXPECT_EQ(popUp.MessageText(), "Try again later");
            // The pop-up is shared, so it is closed here to keep it out of the next row.
            popUp.Hide(false, {});
        }
        provider->rewarded = false;
    }
}

TEST_F(GamePlayPanelTest, TheHintAdConfirmationNamesTheRewardAndOnlyYesShowsTheAd) {
    bools->Set("POPUP_ADS_HINT", true);
    texts->Set("POPUP_ADS_HINT_TITLE", "More hints?");
    // The reward is the counted "3 hints", in the form the language gives three.
    texts->Set("POPUP_ADS_HINT_MESSAGE", "Watch a video for {0}");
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
    // Index 1 is "Yes", as the button titles above show. Calling its callback stands for the
    // press.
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
    // The reward marks level 1 completed at once, while the screen reloads some time later, within
    // the 90 frames that follow.
    provider->pending(true);
    EXPECT_EQ(LevelManager::CompletedLevel(), 1);
    Seconds(1.5f);
    // A rebuild is what tells a skip from NextLevel, which changes the level without one.
    EXPECT_EQ(builds, buildsBefore + 1);
    EXPECT_EQ(levels->Level(), 2);
}

TEST_F(GamePlayPanelTest, AFailedSkipAdChangesNothing) {
    bools->Set("POPUP_ADS_SKIP_FAIL", true);
    texts->Set("POPUP_ADS_SKIP_FAIL_TITLE", "Sorry");
    StartGame();
    Frames(1);
    const int buildsBefore = builds;
    // No rewarded video has been made available, so the click takes the failure path.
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
    // Level 5 is the last, so a second step forward must leave it where it is.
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
    // The flag is static and would otherwise stay set for tests that run later.
    platform::App::SetDevelopment(false);
}

TEST_F(GamePlayPanelTest, MoreOpensTheMoreOptionsPanel) {
    StartGame();
    panel->OnClickMore();
    EXPECT_TRUE(more->Showing());
    // A second press must leave the panel open: the button opens and does not toggle.
    panel->OnClickMore();
    EXPECT_TRUE(more->Showing());
}

} // namespace

namespace {

// Without ads (the player answered "Do not consent") an empty stock still
// gives one hint a day; the next press that day explains that ads are off,
// and a new day brings the next hint. A player who allows ads is not given it.
TEST_F(GamePlayPanelTest, WithoutAdsAnEmptyStockStillGivesOneHintADay) {
    struct Case {
        const char* name;
        int answer;     // the stored consent answer: 0 refused, 1 consented
        bool placed;    // the first press places a hint
    };
    texts->Set("POPUP_ADS_REFUSED_TITLE", "Ads Are Off");
    texts->Set("POPUP_ADS_REFUSED_HINT_MESSAGE", "One free hint a day");
    // The refused case ends with the level solved by its hint, so it comes last.
    const std::vector<Case> cases{{"consented", 1, false}, {"refused", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fixed day keeps the test from crossing midnight, and gives the later step to 20001 a
        // known start.
        platform::Clock::SetToday(20000);
        // Clears the stored record of the free hint, so each row starts with the day's hint
        // unused.
        platform::Prefs::Store().DeleteKey(Game::FreeHint::KEY);
        platform::Prefs::Store().SetInt(platform::ads::ConsentInformation::ANSWER_KEY, c.answer);
        Game::ResourceManager::SetHints(0);
        StartGame();
        Frames(1);
        const int showsBefore = provider->rewardedShows;
        // A video is there to watch; only the player who refused ads is not offered it.
        provider->rewarded = true;
        ClickHint();
        Settle();
        Frames(1);
        EXPECT_EQ(ValueAt(1, 0), c.placed ? "9" : "");
        // The free hint leaves the stock at 0: it is neither added to it nor taken from it.
        EXPECT_EQ(Game::ResourceManager::Hints(), 0);
        auto& popUp = Game::SharedUIManager::GetPopUpPanel();
        if (!c.placed) {
            // The documented flow: the press asks for a video.
            EXPECT_EQ(provider->rewardedShows, showsBefore + 1);
            EXPECT_FALSE(popUp.Showing());
            // Ends the open video without a reward, so its callback does not wait into the next
            // row.
            if (provider->pending) provider->pending(false);
            Frames(1);
            continue;
        }
        EXPECT_EQ(provider->rewardedShows, showsBefore);
        // The same day: the message, no second hint.
        StartGame();
        Frames(1);
        ClickHint();
        Settle();
        Frames(1);
        // StartGame has dealt a fresh board, so an empty blank shows that the second press placed
        // nothing.
        EXPECT_EQ(ValueAt(1, 0), "");
        ASSERT_TRUE(popUp.Showing());
        EXPECT_EQ(popUp.MessageText(), "One free hint a day");
        popUp.Hide(false, {});
        // The next day: another hint.
        platform::Clock::SetToday(20001);
        // The same board is still open with its blank unfilled; just the date has changed.
        ClickHint();
        Settle();
        Frames(1);
        EXPECT_EQ(ValueAt(1, 0), "9");
    }
    provider->rewarded = false;
    // Both the set day and the stored answer outlive the fixture's objects, so they are cleared
    // for the tests that follow.
    platform::Clock::SetToday(std::nullopt);
    platform::Prefs::Store().DeleteKey(platform::ads::ConsentInformation::ANSWER_KEY);
}

} // namespace
