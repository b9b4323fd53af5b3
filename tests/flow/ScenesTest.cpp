/*
 * Checks how the game moves between scenes and what survives the change. The fixture registers
 * small scenes and records the names of loaded scenes in loads, so a test asks for a load, lets
 * engine time pass and compares the list. StartGame has to run first wherever a test needs the
 * persistent objects, because the start scene is what creates them. It also leaves its own entries
 * in loads, which tests clear when they only care about later changes. The remaining tests cover
 * level requests, the best score, the game count and access to the shared panels.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "FlowTestSupport.h"
#include "flow/FlowPrefabs.h"
#include "flow/GameManager.h"
#include "flow/LoadingPanel.h"
#include "flow/PopUpPanel.h"
#include "flow/RatingPopUp.h"
#include "flow/SharedUIManager.h"
#include "flow/Splash.h"
#include "platform/Errors.h"
#include "platform/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "state/PrefManager.h"

namespace flow_test {
namespace {

using Game::SharedUIManager;
using MyGame::GameManager;
using platform::GameObject;
using platform::SceneManager;

// The start scene holds the persistent objects and the splash; the other
// scenes hold a copy of the persistent objects each (as scenes opened on
// their own in the authoring tool do) and a marker.
class ScenesTest : public FlowTest {
protected:
    // Registering only stores a callback per scene; objects appear when the scene is loaded. Main,
    // Tutorial and Editor create their own shared UI and GameManager too, so a load after the
    // start scene produces duplicates that have to remove themselves.
    ScenesTest() {
        SceneManager::Register("Start", 0, [] {
            platform::Instantiate(Game::SharedUIManagerPrefab());
            GameObject::Create("GameManager")->AddComponent<GameManager>();
            GameObject::Create("Splash")->AddComponent<Game::Splash>();
        });
        for (const char* name : {"Main", "Tutorial", "Editor"}) {
            // The callback runs long after this loop has ended, so it captures its own string by
            // value. The string type is also what makes scene + " marker" a concatenation.
            std::string scene = name;
            SceneManager::Register(scene, scene == "Main" ? 1 : scene == "Tutorial" ? 2 : 3, [scene] {
                platform::Instantiate(Game::SharedUIManagerPrefab());
                GameObject::Create("GameManager")->AddComponent<GameManager>();
                GameObject::Create(scene + " marker");
            });
        }
        SceneManager::SceneLoaded().Subscribe([this](const std::string& name, int) { loads.push_back(name); });
    }
    // Starts the game in the start scene and lets the splash do its work.
    void StartGame() {
        // Leaves two entries in loads, "Start" and whichever scene the splash chose.
        SceneManager::LoadSceneNow("Start");
        // The shipped splash stays a little over a second before its load.
        Seconds(2);
    }
    // Null as long as no shared UI exists, so callers check it or start the game first.
    Game::LoadingPanel* Loading() { return SharedUIManager::GetLoadingPanel(); }

    std::vector<std::string> loads;
};

// One starting condition of the save data and the preset table, with the scene the splash should
// load from it. The two -1 values stand for absence, which is a different case from a stored 0.
struct SplashCase {
    const char* name;
    int storedFirstTime;  // -1: never stored (a new installation)
    int tutorialPreset;   // -1: missing
    const char* target;
};
void PrintTo(const SplashCase& c, std::ostream* out) { *out << c.name; }

class SplashTest : public ScenesTest, public testing::WithParamInterface<SplashCase> {};

TEST_P(SplashTest, FirstStartGoesWhereThePresetSaysAndLaterStartsToMain) {
    const SplashCase& c = GetParam();
    // A case with -1 writes nothing, so the splash meets save data without the key.
    if (c.storedFirstTime >= 0) Game::PrefManager::SetInt("IsFirstTime", c.storedFirstTime);
    if (c.tutorialPreset >= 0) {
        SetPreset<Tovak::Presets::BoolPresets>("TUTORIAL_FIRST_TIME", c.tutorialPreset == 1);
    } else {
        // A table without the key, whatever the shipped one says.
        SetPreset<Tovak::Presets::BoolPresets>("SOME_OTHER_SWITCH", true);
    }
    StartGame();
    // With nothing stored and the preset at 1 the list is Start, Tutorial; with a stored 0 the
    // same preset gives Start, Main, because the preset only counts on a first start.
    EXPECT_EQ(loads, (std::vector<std::string>{"Start", c.target}));
    EXPECT_FALSE(Game::Splash::IsFirstTime());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Game::PrefManager::GetInt("IsFirstTime", -1), 0);

    // The next start of the game, on the same save data.
    engine.reset();
    // The old engine is gone before the new one is built. The scenes are not registered again, so
    // their registrations have to outlive an engine, while the load listener is subscribed anew.
    // The flag saved by the first start is what now leads to Main, even in the cases that went to
    // Tutorial before.
    engine = std::make_unique<platform::Engine>();
    SceneManager::SceneLoaded().Subscribe([this](const std::string& name, int) { loads.push_back(name); });
    loads.clear();
    StartGame();
    EXPECT_EQ(loads, (std::vector<std::string>{"Start", "Main"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, SplashTest,
                         testing::Values(SplashCase{"FirstStartWithTutorial", -1, 1, "Tutorial"},
                                         SplashCase{"FirstStartPresetFalse", -1, 0, "Main"},
                                         SplashCase{"FirstStartPresetMissing", -1, -1, "Main"},
                                         SplashCase{"StoredFirstTime", 1, 1, "Tutorial"},
                                         SplashCase{"NotFirstTime", 0, 1, "Main"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The splash is up long enough to read before the loading cover comes, and
// the cover's caption shows only once the cover all but hides what is under it.
TEST_F(ScenesTest, TheSplashStaysItsSecondsAndTheLoadingCaptionWaitsForAnOpaqueCover) {
    // A splash time of 0.5 s puts the check at 0.45 s just before its end, when only the start
    // scene may have loaded.
    SetPreset<Tovak::Presets::ValuePresets>(Game::Splash::SPLASH_SECONDS_KEY, 0.5f);
    SceneManager::LoadSceneNow("Start");
    Seconds(0.45f);
    EXPECT_EQ(loads, std::vector<std::string>{"Start"});
    Game::LoadingPanel* panel = Loading();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->Showing()) << "nothing covers the splash yet";
    auto* caption = panel->GetGameObject()->FindChild("Caption");
    ASSERT_NE(caption, nullptr);
    bool seenHalfCovered = false;
    // Stepping single frames lets the test sample the cover at partial alpha. The loop ends with
    // the second load, or after 60 frames (one second) if that load never comes.
    for (int frame = 0; frame < 60 && loads.size() < 2; ++frame) {
        engine->Step(1.0f / 60);
        if (!panel->Showing()) continue;
        const float cover = platform::CanvasGroup::AlphaAt(panel->GetGameObject());
        const float words = platform::CanvasGroup::AlphaAt(caption);
        if (cover < 0.9f) {
            EXPECT_EQ(words, 0) << "the caption over a cover at " << cover;
            // Records that at least one frame had a cover between 0.05 and 0.9. Without it the
            // caption check could pass simply because no partly covered frame was ever looked at.
            seenHalfCovered = seenHalfCovered || cover > 0.05f;
        }
    }
    ASSERT_EQ(loads.size(), 2u) << "the splash's load came";
    EXPECT_TRUE(seenHalfCovered) << "the cover was never seen on its way in";
}

TEST_F(ScenesTest, LoadingPanelCoversTheChangeAndHidesOverTheNewScene) {
    StartGame();
    loads.clear();
    Game::LoadingPanel* panel = Loading();
    ASSERT_NE(panel, nullptr);
    // At speed 1 the show ends between 0.2 s and 0.3 s, so the two waits bracket the moment of the
    // load.
    GameManager::LoadScene("Tutorial", true, 1);
    EXPECT_TRUE(panel->Showing());
    EXPECT_EQ(panel->Speed(), 1);
    Seconds(0.2f);
    EXPECT_TRUE(loads.empty()) << "the load waits for the panel's show";
    Seconds(0.1f);
    EXPECT_EQ(loads, std::vector<std::string>{"Tutorial"});
    // The Tutorial scene creates another shared UI, so the same pointer shows that the first one
    // is still in charge.
    EXPECT_EQ(Loading(), panel) << "the panel survived the load";
    EXPECT_EQ(panel->CurrentShowState(), Game::ShowState::HideAnimation);
    EXPECT_NE(engine->Find("Tutorial marker"), nullptr);
    Seconds(0.3f);
    EXPECT_FALSE(panel->Showing());

    // At speed 5 the same change takes a fifth of the time.
    GameManager::LoadScene("Main", true, 5);
    EXPECT_EQ(panel->Speed(), 5);
    // At speed 1 the load had come by 0.3 s; a fifth of that is 0.06 s, so 0.07 s is enough. The
    // list was not cleared in between and therefore holds both scenes.
    Seconds(0.07f);
    EXPECT_EQ(loads, (std::vector<std::string>{"Tutorial", "Main"}));
}

// The two ways a load goes without a cover: the caller does not ask for one, or asks while there
// is no shared UI to provide it.
struct ImmediateCase {
    const char* name;
    bool sharedUI;
    bool showLoading;
};
void PrintTo(const ImmediateCase& c, std::ostream* out) { *out << c.name; }

class ImmediateLoadTest : public ScenesTest, public testing::WithParamInterface<ImmediateCase> {};

TEST_P(ImmediateLoadTest, WithoutTheLoadingPanelTheSceneLoadsOnTheNextFrame) {
    // StartGame is not used here, so this line alone decides whether a loading panel exists.
    if (GetParam().sharedUI) platform::Instantiate(Game::SharedUIManagerPrefab());
    GameManager::LoadScene("Editor", GetParam().showLoading, 5);
    // In the NoSharedUI case the pointer is null and there is nothing to check.
    if (auto* panel = Loading()) {
        EXPECT_FALSE(panel->Showing());
    }
    Frames(1);
    EXPECT_EQ(loads, std::vector<std::string>{"Editor"});
}

INSTANTIATE_TEST_SUITE_P(Cases, ImmediateLoadTest,
                         testing::Values(ImmediateCase{"LoadingNotWanted", true, false},
                                         ImmediateCase{"NoSharedUI", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenesTest, ALoadAskedForWhileThePanelIsStillUpIsNotLost) {
    StartGame();
    loads.clear();
    GameManager::LoadScene("Tutorial", true, 1);
    Seconds(0.3f);
    ASSERT_EQ(loads, std::vector<std::string>{"Tutorial"});
    // Precondition of the test: the first load is done but its cover is not yet hidden, so the
    // panel cannot simply be shown again for the next load.
    ASSERT_TRUE(Loading()->Showing()) << "still hiding over the new scene";
    GameManager::LoadScene("Main", true, 1);
    // One frame is enough although a cover was asked for, so this load does not wait for another
    // show animation.
    Frames(1);
    EXPECT_EQ(loads, (std::vector<std::string>{"Tutorial", "Main"}));
}

TEST_F(ScenesTest, LaterCopiesOfThePersistentObjectsRemoveThemselves) {
    StartGame();
    // These pointers are taken before any duplicate exists and serve as the reference for both
    // later loads.
    GameManager* manager = GameManager::Instance();
    SharedUIManager* shared = SharedUIManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(engine->TargetFrameRate(), GameManager::TARGET_FRAME_RATE);
    for (const char* scene : {"Tutorial", "Main"}) {
        GameManager::LoadScene(scene, false);
        Frames(2);
        EXPECT_EQ(GameManager::Instance(), manager);
        EXPECT_EQ(SharedUIManager::Instance(), shared);
        EXPECT_EQ(engine->FindObjectsOfType<GameManager>(true).size(), 1u);
        EXPECT_EQ(engine->FindObjectsOfType<SharedUIManager>(true).size(), 1u);
        // The pop-up panel comes with the shared UI, so a count of one means that a rejected copy
        // took its panels along.
        EXPECT_EQ(engine->FindObjectsOfType<Game::PopUpPanel>(true).size(), 1u);
    }
    // The first ones keep working.
    SharedUIManager::GetPopUpPanel().ShowAsInfo("Still here", "");
    EXPECT_TRUE(SharedUIManager::GetPopUpPanel().Showing());
}

TEST_F(ScenesTest, LevelRequestsAreKeptUntilReplaced) {
    StartGame();
    loads.clear();
    EXPECT_FALSE(GameManager::GetLoadGameData().has_value());
    GameManager::LoadGame({7}, false);
    Frames(1);
    // Replaces the request for level 7 with level 9. The call names no speed, yet the panel runs
    // at 5, so the 0.1 s below covers the show.
    GameManager::LoadLevelEditor({9});
    EXPECT_EQ(Loading()->Speed(), 5);
    Seconds(0.1f);
    EXPECT_EQ(loads, (std::vector<std::string>{"Main", "Editor"}));
    ASSERT_TRUE(GameManager::GetLoadGameData().has_value());
    EXPECT_EQ(GameManager::GetLoadGameData()->Level, 9);
    // Reloading the game scene another way reads the same request again.
    GameManager::LoadScene("Main", false);
    Frames(1);
    EXPECT_EQ(GameManager::GetLoadGameData()->Level, 9);
}

// A stored best score, a score written over it and the value that should remain, for instance 50,
// then 40, leaving 50.
struct ScoreCase {
    const char* name;
    int stored;
    int written;
    int expected;
};
void PrintTo(const ScoreCase& c, std::ostream* out) { *out << c.name; }

class BestScoreTest : public FlowTest, public testing::WithParamInterface<ScoreCase> {};

TEST_P(BestScoreTest, OnlyAScoreAtLeastTheStoredOneIsKept) {
    // Seeding the preference directly keeps SetBestScore as the only call under test.
    Game::PrefManager::SetInt("BestScore", GetParam().stored);
    GameManager::SetBestScore(GetParam().written);
    EXPECT_EQ(GameManager::BestScore(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BestScoreTest,
                         testing::Values(ScoreCase{"Lower", 50, 40, 50}, ScoreCase{"Equal", 50, 50, 50},
                                         ScoreCase{"Higher", 50, 60, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenesTest, RatingPromptCountsTheGamesOfTheGameManager) {
    EXPECT_EQ(Game::RatingPopUp::GameCount(), 0);
    StartGame();
    GameManager::SetTotalGameCount(12);
    // The count written through GameManager comes back through the rating pop-up and through the
    // raw preference, so all three must use the same stored value.
    EXPECT_EQ(Game::RatingPopUp::GameCount(), 12);
    EXPECT_EQ(Game::PrefManager::GetInt("TotalGameCount"), 12);
    EXPECT_NO_THROW(SharedUIManager::GetRatingPopUp());
}

// Without a shared UI the loading panel is reported as null, which lets a scene load go ahead
// uncovered, while the other two getters throw.
TEST_F(FlowTest, SharedPanelsNeedTheSharedUI) {
    EXPECT_EQ(SharedUIManager::GetLoadingPanel(), nullptr);
    EXPECT_THROW(SharedUIManager::GetPopUpPanel(), platform::InvalidOperationError);
    EXPECT_THROW(SharedUIManager::GetRatingPopUp(), platform::InvalidOperationError);
}

} // namespace
} // namespace flow_test
