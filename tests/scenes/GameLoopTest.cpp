// The whole game loop through the automation interface of the built game:
// from the start scene through levels solved by taps and drags, hints, a
// skip paid with a rewarded ad, a restart, the end of the catalogue, ad
// pacing between levels, and progress kept across runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRun.h"
#include "puzzle/Levels.h"
#include "puzzle/SamplePuzzleInfos.h"

using namespace scenes_test;

namespace {

// Anchored at the source folder, so the tests find it from whatever folder they are run in.
// RunGame passes the same data folder to the game with --data.
const std::filesystem::path SHIPPED_LEVELS = SourceDir() / "data" / "Levels.json";

// Keys have the same "x,y" form as FilledBlanks, so the two maps compare directly: a blank at (2,
// 2) holding 10 becomes {"2,2": "10"}. Equality then also fails on a number too many, not just on
// a missing or wrong one.
std::map<std::string, std::string> Solution(const std::vector<Blank>& blanks) {
    std::map<std::string, std::string> solution;
    for (const auto& b : blanks) solution[std::to_string(b.x) + "," + std::to_string(b.y)] = b.value;
    return solution;
}

// GoogleTest builds a new fixture for each test, so each starts with an empty save folder and the
// game behaves as on a very first start. Only runs that are given the same folder within one test
// share progress.
class GameLoopTest : public ::testing::Test {
protected:
    // A catalogue of the two sample puzzles (five blanks each) as levels 1 and 2.
    std::filesystem::path SampleCatalogue() {
        // Kept apart from the save folder, which the game must find empty on its first run.
        const auto file = files.Path() / "two-levels.json";
        Game::Levels levels({Game::Level{Game::SamplePuzzleInfos::Infos()[0], 1},
                             Game::Level{Game::SamplePuzzleInfos::Infos()[1], 2}});
        std::string error;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so does
        // not compile in a function that returns a path.
        EXPECT_TRUE(levels.WriteToFile(file, &error)) << error;
        return file;
    }

    // The exit code is -1 when the game did not exit normally, for example when a signal ended it.
    // The check is not fatal, so the tests go on to assert the number of dumps before they read
    // any.
    void ExpectRan(const RunResult& run) {
        EXPECT_EQ(run.exitCode, 0) << run.log;
    }

    TempDir save{"save"};
    TempDir files{"files"};
};

TEST_F(GameLoopTest, FirstRunSolvesLevelOneByTapsAndGoesOnToLevelTwo) {
    const auto blanks = BlanksOfLevel(SHIPPED_LEVELS, 1);
    // Without blanks the script would place nothing, and the comparison of the filled board with
    // its solution would hold for two empty maps.
    ASSERT_FALSE(blanks.empty());
    Script script;
    // The two moments matter: "solved" is taken 0.9 s after the last pool tap (0.6 from
    // PlaceByTaps, then 0.3), while the finished board still stands, and "next" 2.5 s later, when
    // level 2 must be ready.
    script.ReachGame().Dump("start").SolveByTaps(blanks).Wait(0.3).Dump("solved").Wait(2.5).Dump("next");
    const RunResult run = RunGame(script, save.Path());
    ExpectRan(run);
    // RunGame leaves out a dump whose file is missing, so the count shows that all were written.
    // It is fatal because at() throws on a missing name.
    ASSERT_EQ(run.dumps.size(), 3u) << run.log;

    const auto& start = run.dumps.at("start");
    EXPECT_EQ(start.at("scene"), "Main");
    EXPECT_EQ(start.at("level"), 1);
    EXPECT_EQ(start.at("levelState"), "playing");
    EXPECT_EQ(start.at("hints"), 5);
    EXPECT_TRUE(FilledBlanks(start).empty());

    const auto& solved = run.dumps.at("solved");
    EXPECT_EQ(FilledBlanks(solved), Solution(blanks));
    EXPECT_EQ(solved.at("levelState"), "complete");
    EXPECT_EQ(StoredInt(solved, "CompletedLevel"), 1);

    const auto& next = run.dumps.at("next");
    EXPECT_EQ(next.at("level"), 2);
    EXPECT_EQ(next.at("levelState"), "playing");
    EXPECT_TRUE(FilledBlanks(next).empty());
    EXPECT_EQ(next.at("levelCompleteSequence"), false);
}

TEST_F(GameLoopTest, DragsSolveALevelOfFiveBlanks) {
    const auto catalogue = SampleCatalogue();
    const auto blanks = BlanksOfLevel(catalogue, 1);
    ASSERT_EQ(blanks.size(), 5u);
    // Drags need canvas positions, so a first run only reads where the holders are. Runs are
    // deterministic, so the same layout holds in the second run.
    Script look;
    look.ReachGame().Dump("layout");
    // This run gets its own save folder. Sharing the fixture's would mean the run under test is no
    // longer a first start.
    const RunResult layout = RunGame(look, files.Path() / "look", {"--levels", catalogue.string()});
    ASSERT_EQ(layout.dumps.count("layout"), 1u) << layout.log;

    Script script;
    // The finger's target is the holder's centre plus 100 pixels: a holder with y 600 and height
    // 120 gives 600 + 60 + 100 = 760.
    script.ReachGame().SolveByDragsOnto(blanks, layout.dumps.at("layout")).Wait(0.3).Dump("solved").Wait(2.5).Dump("next");
    const RunResult run = RunGame(script, save.Path(), {"--levels", catalogue.string()});
    ExpectRan(run);
    ASSERT_EQ(run.dumps.size(), 2u) << run.log;
    EXPECT_EQ(FilledBlanks(run.dumps.at("solved")), Solution(blanks));
    EXPECT_EQ(StoredInt(run.dumps.at("solved"), "CompletedLevel"), 1);
    EXPECT_EQ(run.dumps.at("next").at("level"), 2);
}

TEST_F(GameLoopTest, AHintPlacesTheRightNumberOfTheUppermostBlankAndSpendsOne) {
    const auto catalogue = SampleCatalogue();
    const auto blanks = BlanksOfLevel(catalogue, 1);
    Script script;
    script.ReachGame().Tap("Hint").Wait(1.5).Dump("hinted");
    const RunResult run = RunGame(script, save.Path(), {"--levels", catalogue.string()});
    ExpectRan(run);
    ASSERT_EQ(run.dumps.size(), 1u) << run.log;
    const auto& hinted = run.dumps.at("hinted");
    EXPECT_EQ(hinted.at("hints"), 4);
    EXPECT_EQ(StoredInt(hinted, "Hints", -1), 4);
    // Tile order: rows from the top, each from the left.
    const Blank* first = &blanks.front();
    // Blanks come in the order the puzzle stores its holders, which need not be board order, so
    // the uppermost is searched for. A smaller y wins before x is looked at: (4, 0) comes before
    // (0, 2).
    for (const auto& b : blanks)
        if (b.y < first->y || (b.y == first->y && b.x < first->x)) first = &b;
    const std::map<std::string, std::string> expected{{std::to_string(first->x) + "," + std::to_string(first->y),
                                                       first->value}};
    EXPECT_EQ(FilledBlanks(hinted), expected);
}

TEST_F(GameLoopTest, SkipAfterAWatchedRewardedAdCountsTheLevelAndContinues) {
    Script script;
    // Close is tapped about 11 s after Yes, long enough for the reward. The test below closes
    // after 2 s and must get none.
    script.ReachGame().Wait(1.5).Tap("Skip").Wait(0.6).Tap("Yes").Wait(0.5).Dump("ad").Wait(10.5).Tap("Close").Wait(3).Dump("after");
    const RunResult run = RunGame(script, save.Path());
    ExpectRan(run);
    ASSERT_EQ(run.dumps.size(), 2u) << run.log;
    const auto& ad = run.dumps.at("ad").at("ad").at("showing");
    // Fatal, because "showing" is null when no ad is up and reading its format would throw.
    ASSERT_TRUE(ad.is_object()) << run.dumps.at("ad").dump();
    EXPECT_EQ(ad.at("format"), "rewarded");
    const auto& after = run.dumps.at("after");
    EXPECT_EQ(after.at("scene"), "Main");
    EXPECT_EQ(after.at("level"), 2);
    EXPECT_EQ(StoredInt(after, "CompletedLevel"), 1);
    EXPECT_TRUE(after.at("ad").at("showing").is_null());
}

TEST_F(GameLoopTest, ARewardedAdClosedEarlyNeitherSkipsNorReports) {
    Script script;
    script.ReachGame().Wait(1.5).Tap("Skip").Wait(0.6).Tap("Yes").Wait(2).Tap("Close").Wait(3).Dump("after");
    const RunResult run = RunGame(script, save.Path());
    ExpectRan(run);
    ASSERT_EQ(run.dumps.size(), 1u) << run.log;
    const auto& after = run.dumps.at("after");
    EXPECT_EQ(after.at("level"), 1);
    // Zero is also what StoredInt gives when the key was never stored, so either state passes
    // here.
    EXPECT_EQ(StoredInt(after, "CompletedLevel"), 0);
    EXPECT_TRUE(after.at("popup").is_null()) << after.dump();
}

// "Do not consent" leaves Skip with nothing to show: it says why, and "Ad
// choices" in the more options asks again; a new "Consent" brings the ads.
TEST_F(GameLoopTest, WithoutConsentSkipSaysAdsAreOffUntilAdChoicesGetsConsent) {
    // ReachGame cannot be used here, since it taps "Consent" whenever the question is up.
    Script script;
    script.Wait(1.5).Tap("Do not consent").Wait(0.5).TapIfThere("Skip tutorial").Wait(2).Tap("Skip").Wait(0.5);
    script.Dump("refused").Tap("Ok").Wait(0.6).Tap("More").Wait(0.8).Tap("Ad choices").Wait(1.0).Dump("asked");
    script.Tap("Consent").Wait(0.3).Tap("Close").Wait(3).Tap("Skip").Wait(0.6).Tap("Yes").Wait(1).Dump("consented");
    const RunResult run = RunGame(script, save.Path());
    ExpectRan(run);
    ASSERT_EQ(run.dumps.size(), 3u) << run.log;

    const auto& refused = run.dumps.at("refused");
    EXPECT_EQ(refused.at("level"), 1);
    // The fallback of -1 tells a stored refusal (0) from an answer that was never stored.
    EXPECT_EQ(StoredInt(refused, "AdNetworkConsent", -1), 0);
    ASSERT_TRUE(refused.at("popup").is_object()) << refused.dump();
    EXPECT_EQ(refused.at("popup").at("title"), "Ads Are Off");
    EXPECT_NE(refused.at("popup").at("message").get<std::string>().find("Ad choices"), std::string::npos);
    EXPECT_EQ(refused.at("popup").at("buttons"), nlohmann::json::array({"Ok"}));
    // The network is not even started without consent.
    EXPECT_TRUE(!refused.contains("ad") || refused.at("ad").at("showing").is_null()) << refused.dump();

    bool asked = false;
    // The refusing button stands for the whole form, and the flag stays true once any control
    // matches.
    for (const auto& control : run.dumps.at("asked").at("pressable")) asked = asked || control.at("name") == "Do not consent";
    EXPECT_TRUE(asked) << "Ad choices shows the consent form again";

    const auto& consented = run.dumps.at("consented");
    EXPECT_EQ(StoredInt(consented, "AdNetworkConsent", -1), 1);
    ASSERT_TRUE(consented.at("ad").at("showing").is_object()) << consented.dump();
    EXPECT_EQ(consented.at("ad").at("showing").at("format"), "rewarded");
}

TEST_F(GameLoopTest, RestartFromTheMoreOptionsReloadsTheLevelEmpty) {
    const auto catalogue = SampleCatalogue();
    const auto blanks = BlanksOfLevel(catalogue, 1);
    Script script;
    // One number is placed so that the restart has something to clear.
    script.ReachGame().SolveByTaps({blanks.front()}).Dump("placed");
    script.Tap("More").Wait(0.5).Dump("more").Tap("Restart").Wait(0.6).Tap("Yes").Wait(3).Dump("restarted");
    const RunResult run = RunGame(script, save.Path(), {"--levels", catalogue.string()});
    ExpectRan(run);
    ASSERT_EQ(run.dumps.size(), 3u) << run.log;
    // Without this check, an empty board after the restart could just mean that the tap never
    // placed anything.
    EXPECT_EQ(FilledBlanks(run.dumps.at("placed")).size(), 1u);
    bool moreShown = false;
    for (const auto& panel : run.dumps.at("more").at("panels")) moreShown = moreShown || panel.at("name") == "MorePanel";
    EXPECT_TRUE(moreShown);
    const auto& restarted = run.dumps.at("restarted");
    EXPECT_EQ(restarted.at("scene"), "Main");
    EXPECT_EQ(restarted.at("level"), 1);
    EXPECT_TRUE(FilledBlanks(restarted).empty());
    // The placed number must be back in its pool slot too, not merely gone from the board.
    for (const auto& slot : restarted.at("pool")) EXPECT_TRUE(slot.at("present").get<bool>());
    for (const auto& panel : restarted.at("panels")) EXPECT_NE(panel.at("name"), "MorePanel");
}

TEST_F(GameLoopTest, AfterTheLastLevelAllLevelsCompletedIsShownAndTheLastLevelIsPlayedAgain) {
    const auto catalogue = SampleCatalogue();
    Script script;
    script.ReachGame();
    // An ad may or may not follow a level, so the tap on "Close" is optional and the script works
    // either way.
    for (int level = 1; level <= 2; ++level)
        script.SolveByTaps(BlanksOfLevel(catalogue, level)).Wait(1).TapIfThere("Close").Wait(2);
    script.Dump("end").Tap("Ok").Wait(1).Dump("closed");
    const RunResult run = RunGame(script, save.Path(), {"--levels", catalogue.string()});
    ExpectRan(run);
    ASSERT_EQ(run.dumps.size(), 2u) << run.log;
    const auto& end = run.dumps.at("end");
    ASSERT_TRUE(end.at("popup").is_object()) << end.dump();
    EXPECT_EQ(end.at("popup").at("title"), "All Levels Completed!");
    EXPECT_EQ(end.at("popup").at("message"), "You have completed all levels. Please wait for the next update.");
    // Two levels are completed but there is no level 3, so the level stays at 2 and its board
    // comes back empty.
    EXPECT_EQ(end.at("level"), 2);
    EXPECT_EQ(end.at("levelState"), "playing");
    EXPECT_TRUE(FilledBlanks(end).empty());
    EXPECT_EQ(StoredInt(end, "CompletedLevel"), 2);
    EXPECT_TRUE(run.dumps.at("closed").at("popup").is_null());
}

TEST_F(GameLoopTest, FiveLevelsInARowWithInterstitialsPacedAndProgressKeptAcrossRuns) {
    Script script;
    script.ReachGame();
    for (int level = 1; level <= 5; ++level) {
        // Each level gives two dumps, one while an ad could be up and one after it is closed:
        // "ad1" and "level2" up to "ad5" and "level6", ten in all.
        script.SolveByTaps(BlanksOfLevel(SHIPPED_LEVELS, level)).Wait(1).Dump("ad" + std::to_string(level));
        script.TapIfThere("Close").Wait(2).Dump("level" + std::to_string(level + 1));
    }
    const RunResult run = RunGame(script, save.Path());
    ExpectRan(run);
    ASSERT_EQ(run.dumps.size(), 10u) << run.log;
    std::vector<int> interstitialsAfter;
    for (int level = 1; level <= 5; ++level) {
        const auto& next = run.dumps.at("level" + std::to_string(level + 1));
        EXPECT_EQ(StoredInt(next, "CompletedLevel"), level);
        EXPECT_EQ(next.at("level"), level + 1);
        const auto& ad = run.dumps.at("ad" + std::to_string(level)).at("ad").at("showing");
        if (ad.is_object()) {
            EXPECT_EQ(ad.at("format"), "interstitial");
            interstitialsAfter.push_back(level);
        }
    }
    // The shipped pacing lets two to four finished levels pass before the first interstitial.
    ASSERT_EQ(interstitialsAfter.size(), 1u);
    // If at least two levels pass without an ad, the earliest one can follow is level 3.
    EXPECT_GE(interstitialsAfter.front(), 3);

    Script again;
    // ReachGame suits a later start as well, because its taps on the consent question and the
    // tutorial are optional.
    again.ReachGame().Dump("resumed");
    const RunResult second = RunGame(again, save.Path());
    ExpectRan(second);
    ASSERT_EQ(second.dumps.size(), 1u) << second.log;
    // Five completed levels in the shared save folder make the new process open on level 6.
    EXPECT_EQ(second.dumps.at("resumed").at("level"), 6);
    EXPECT_EQ(StoredInt(second.dumps.at("resumed"), "CompletedLevel"), 5);
}

} // namespace
