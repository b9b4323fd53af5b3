/*
 * Plays the whole tutorial scene as a player would, finding out from the pointing hand where to
 * tap or drag. The fixture registers the tutorial scene and a bare Main scene, records each scene
 * load, and turns what the hand shows into pixels for the input helpers. A test that changes the
 * script does so before Open, because opening the scene is what starts the tutorial. Most waits
 * are on a state, such as the current step together with a visible hand, and not on a fixed time.
 * The tests cover a full run with either gesture, skipping, the buttons at the end, faulty scripts
 * and the sound switches.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TutorialTestSupport.h"
#include "audio/AudioManager.h"
#include "audio/AudioSettings.h"
#include "board/CellHolder.h"
#include "board/CellPool.h"
#include "board/Grid.h"
#include "board/MemberCell.h"
#include "board/PoolCellHolder.h"
#include "flow/FlowPrefabs.h"
#include "flow/GameManager.h"
#include "platform/Assets.h"
#include "platform/SceneManager.h"
#include "platform/automation/Targets.h"
#include "platform/media/AudioDevice.h"
#include "platform/ui/Text.h"
#include "state/PrefManager.h"
#include "tutorial/TutorialCompletePanel.h"
#include "tutorial/TutorialDump.h"
#include "tutorial/TutorialInfo.h"
#include "tutorial/TutorialPanel.h"
#include "tutorial/TutorialScene.h"
#include "tutorial/UIManager.h"

namespace tutorial_test {
namespace {

using Game::Tutorial::ActionType;
using Game::Tutorial::TutorialInfo;
using platform::SceneManager;
using platform::Vector2;

class TutorialSceneTest : public TutorialTest {
protected:
    TutorialSceneTest() {
        SceneManager::ClearRegistry();
        // Holds only a marker object: the tests need to see that Main was loaded and with which
        // game data, not to play it.
        SceneManager::Register("Main", 1, [] { platform::GameObject::Create("Main marker"); });
        // With the persistent objects every scene of the game carries.
        SceneManager::Register(Game::Tutorial::TUTORIAL_SCENE_NAME, Game::Tutorial::TUTORIAL_SCENE_INDEX, [] {
            platform::Instantiate(Game::SharedUIManagerPrefab());
            platform::GameObject::Create("GameManager")->AddComponent<MyGame::GameManager>();
            Game::Tutorial::BuildTutorialScene();
        });
        // Open itself adds the first entry, so a test that leaves the tutorial scene waits for the
        // second.
        SceneManager::SceneLoaded().Subscribe([this](const std::string& name, int) { loads.push_back(name); });
    }
    ~TutorialSceneTest() override {
        // Ends the engine while the scene registry and this fixture's members still exist; the
        // base destructor then finds the pointer empty.
        engine.reset();
        SceneManager::ClearRegistry();
        // One test points the script at a file that does not exist, and later tests in the same
        // process need the shipped one again.
        platform::Assets::SetOverride(TutorialInfo::ASSET_NAME,
                                      std::filesystem::path(SUMWEAVE_SOURCE_DIR) / "data" / "Tutorial.json");
    }

    void Open() {
        SceneManager::LoadSceneNow(Game::Tutorial::TUTORIAL_SCENE_NAME);
        Frames(1);
    }
    // The shipped script with an edit, in place of the asset.
    template <typename Edit>
    void UseEditedScript(Edit edit) {
        // Works on a copy, so the object Default() handed out stays as it was loaded.
        auto script = std::make_shared<TutorialInfo>(*TutorialInfo::Default());
        edit(*script);
        platform::Assets::Put(TutorialInfo::ASSET_NAME, script);
    }

    // These getters look the objects up on each call instead of keeping pointers, since loading a
    // scene again replaces them. Panel and Hand go through the manager and so need an open
    // tutorial scene.
    Game::Tutorial::UIManager* Manager() const { return Game::Tutorial::UIManager::Instance(); }
    Game::Tutorial::TutorialPanel* Panel() const { return Manager()->GetTutorialPanel(); }
    Game::Tutorial::PointerHighlightPanel* Hand() const { return Manager()->HighlightPanel(); }
    Game::Grid* GetGrid() const { return engine->FindObjectOfType<Game::Grid>(); }
    Game::CellPool* Pool() const { return engine->FindObjectOfType<Game::CellPool>(); }
    int Step() const { return Panel()->CurrentStepIndex(); }
    bool CompleteShowing() const {
        // The completion panel may not exist yet, and that counts as not showing.
        auto* complete = Manager()->CompletePanel();
        return complete && complete->Showing();
    }
    // The first action of a step counted from 0; the step must exist and have at least one action.
    const Game::Tutorial::IAction& ActionOf(int step) const {
        return *Panel()->Info()->Steps()[static_cast<std::size_t>(step)]->Actions()[0];
    }

    std::optional<Vector2> HandPoint() const { return HandPixel(Hand()); }
    Vector2 WaitForHand() {
        // Not an ASSERT, as those only work in functions that return void. If the hand never
        // shows, the failure is recorded and the zero point is returned.
        EXPECT_TRUE(FramesUntil([&] { return HandPoint().has_value(); }));
        return HandPoint().value_or(Vector2{});
    }
    // Watches a drag hint for a whole pass and answers where it leads.
    Vector2 WhereTheHandLeads(Vector2 from) {
        // Starts at the given point, so a hand that stays put yields that point itself.
        Vector2 farthest = from;
        for (int i = 0; i < 110; ++i) {
            // The farthest point is kept because the hand does not stay at the end: it fades out
            // and starts over. The 110 frames watched are about 1.8 seconds, and frames in which
            // the hand is hidden are passed over.
            if (auto p = HandPoint(); p && Vector2::Distance(*p, from) > Vector2::Distance(farthest, from)) farthest = *p;
            Frames(1);
        }
        return farthest;
    }
    static Vector2 PixelOf(const platform::Component* c) { return platform::Canvas::CenterPixelOf(c->GetGameObject()); }
    Vector2 HolderPixel(platform::Vector2Int c) const { return PixelOf((*GetGrid())[c]); }
    Vector2 PoolPixel(const std::string& value) const {
        // Empty slots fail the cast and are skipped. The first cell with the value wins, so
        // duplicates do no harm.
        for (const auto& slot : Pool()->Holders())
            if (auto* cell = dynamic_cast<Game::MemberCell*>(slot->GetCell()); cell && cell->Value() == value)
                return PixelOf(slot.Get());
        ADD_FAILURE() << "no pool cell " << value;
        return {};
    }
    // The carried cell floats one world unit (100 pixels) above the finger.
    static Vector2 DropPixelFor(Vector2 holder) { return holder + Vector2{0, 100}; }
    bool TapButton(const std::string& name) {
        auto* go = platform::automation::FindNamedObject(name);
        // A missing button gives false instead of a failure here, so the caller's ASSERT stops the
        // test at the right place.
        if (!go) return false;
        Tap(platform::automation::CanvasPixelOf(*go));
        return true;
    }
    std::string ValueAt(platform::Vector2Int c) const {
        auto* cell = dynamic_cast<Game::MemberCell*>((*GetGrid())[c]->Item());
        // An empty holder reads as an empty string, which differs from any number a step places.
        return cell ? cell->Value() : "";
    }
    // The clip name is matched as a part of the recorded one, but the volume must be exactly the
    // constant the caller passes.
    int PlaysOf(const std::string& clip, float volume) const {
        int count = 0;
        for (const auto& s : platform::AudioDevice::Current().History())
            if (s.clip.find(clip) != std::string::npos && s.volume == volume) ++count;
        return count;
    }

    // --- The player following the hand, or doing it the other way.
    void TapAsShown() {
        // A tap step has two halves: the hand first points at the holder, and after that is tapped
        // it points at the number in the pool.
        const Vector2 holder = WaitForHand();
        Tap(holder);
        // Waiting for a visible hand more than 10 pixels away keeps the second tap from landing on
        // the holder again.
        ASSERT_TRUE(FramesUntil([&] { return HandPoint() && Vector2::Distance(*HandPoint(), holder) > 10; }))
            << "the hand should move on to the number";
        Tap(*HandPoint());
    }
    void DragAsShown() {
        const Vector2 from = WaitForHand();
        // Watching a pass takes no input, so the hint is still running when the drag is made.
        const Vector2 to = WhereTheHandLeads(from);
        Drag(from, DropPixelFor(to));
    }
    void DragInsteadOfTapping(const Game::Tutorial::IAction& action) {
        // In a tap step the hand shows only the holder at first, so the number to drag has to come
        // from the action.
        const Vector2 holder = WaitForHand();
        Drag(PoolPixel(action.Value()), DropPixelFor(holder));
    }
    void TapInsteadOfDragging() {
        const Vector2 from = WaitForHand();
        const Vector2 to = WhereTheHandLeads(from);
        // The drag hint runs from the number to the holder, so its end is tapped first: holder,
        // then number, as in a taught tap.
        Tap(to);
        Tap(from);
    }

    std::vector<std::string> loads;
};

struct RunCase {
    const char* name;
    // True to make the gesture each step shows, false to make the other one; both must fill the
    // same cell.
    bool asTaught;
};
void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

class TutorialRunTest : public TutorialSceneTest, public testing::WithParamInterface<RunCase> {};

TEST_P(TutorialRunTest, FollowingTheHandStepByStepEndsOnTheCompletionPanel) {
    Open();
    auto* canvas = Hand()->GetGameObject()->Parent();
    EXPECT_EQ(canvas->Children().back(), Hand()->GetGameObject()) << "the hand is drawn above the rest";
    const int steps = static_cast<int>(Panel()->Info()->Steps().size());
    ASSERT_GE(steps, 2);

    for (int step = 0; step < steps; ++step) {
        // Both parts are needed: the index alone could change before the new hint is up, and a
        // visible hand alone could belong to the previous step.
        ASSERT_TRUE(FramesUntil([&] { return Step() == step && HandPoint(); })) << "step " << step;
        const auto& action = ActionOf(step);
        const auto dump = Game::Tutorial::TutorialDump::Build();
        EXPECT_EQ(dump["step"], step);
        EXPECT_EQ(dump["panelShowing"], true);
        EXPECT_EQ(dump["hand"]["visible"], true);
        // The texts fade in a quarter of a second.
        Seconds(0.3f);
        EXPECT_EQ(Panel()->TitleText()->GetText(), Panel()->Info()->Steps()[step]->Title());
        EXPECT_FLOAT_EQ(Panel()->TitleText()->GetColor().a, 1);

        const bool drag = action.GetActionType() == ActionType::Drag;
        // Equal flags mean a drag: a drag step done as taught, or a tap step done the other way.
        // Unequal flags mean a tap: a drag step done the other way, or a tap step as taught.
        if (drag == GetParam().asTaught) drag ? DragAsShown() : DragInsteadOfTapping(action);
        else drag ? TapInsteadOfDragging() : TapAsShown();

        ASSERT_TRUE(FramesUntil([&] { return ValueAt(action.Target()) == action.Value(); })) << "step " << step;
        // The hand may outlast the placed number, since a drag hint notices its met condition only
        // at the next checkpoint of its pass.
        ASSERT_TRUE(FramesUntil([&] { return !Hand()->HandVisible(); }, 120)) << "the hand goes away after step " << step;
        EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
    }

    ASSERT_TRUE(FramesUntil([&] { return CompleteShowing(); }));
    // After the last step the index stands one past the end, so it equals the number of steps.
    EXPECT_EQ(Step(), steps);
    EXPECT_FALSE(Hand()->HandVisible());
    // Exactly one, so a completion panel that played its sound twice would fail.
    EXPECT_EQ(PlaysOf("TUTORIAL_COMPLETE", Game::Tutorial::UIManager::COMPLETE_VOLUME), 1);
    for (const auto& h : Panel()->Info()->GetPuzzleInfo().holders) {
        // Given cells were not placed by the player; only the filled blanks have to look right.
        if (h.isFixed) continue;
        auto* cell = dynamic_cast<Game::MemberCell*>((*GetGrid())[h.coordinate]->Item());
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->AestheticName(), "RIGHT_FREE") << "every sum is right";
    }
    EXPECT_EQ(Game::Tutorial::TutorialDump::Build()["completeShowing"], true);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Gestures, TutorialRunTest,
                         testing::Values(RunCase{"AsTaught", true}, RunCase{"TheOtherWay", false}),
                         [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

struct SkipCase {
    const char* name;
    // 0 skips while the hand points for the first step, and 1 skips after that step has been done
    // and the drag hint is up.
    int actionsDoneFirst;  // -1: before anything is shown
};
void PrintTo(const SkipCase& c, std::ostream* out) { *out << c.name; }

class TutorialSkipTest : public TutorialSceneTest, public testing::WithParamInterface<SkipCase> {};

TEST_P(TutorialSkipTest, SkippingLoadsTheGameAfterTheHighestCompletedLevel) {
    // Stored before the scene opens, so the test can show that skipping leaves the progress at 4.
    Game::PrefManager::SetInt("CompletedLevel", 4);
    Open();
    if (GetParam().actionsDoneFirst >= 0) WaitForHand();
    if (GetParam().actionsDoneFirst >= 1) {
        TapAsShown();
        ASSERT_TRUE(FramesUntil([&] { return Step() == 1 && HandPoint(); }));
        // Half a second lets the drag hint get going, so the skip has to break off a routine in
        // the middle of its pass.
        Seconds(0.5f);
    }
    ASSERT_TRUE(TapButton("Skip tutorial"));
    ASSERT_TRUE(FramesUntil([&] { return SceneManager::ActiveSceneName() == "Main"; }, 300));
    ASSERT_TRUE(MyGame::GameManager::GetLoadGameData().has_value());
    // A level of 0 or less names no particular level, so the stored progress decides where the
    // game goes on.
    EXPECT_LE(MyGame::GameManager::GetLoadGameData()->Level, 0) << "continue after the highest completed";
    EXPECT_EQ(Game::PrefManager::GetInt("CompletedLevel", 0), 4);
    // The manager must go with its scene and leave no instance behind for Main.
    EXPECT_EQ(Game::Tutorial::UIManager::Instance(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Moments, TutorialSkipTest,
                         testing::Values(SkipCase{"AtOnce", -1}, SkipCase{"WhileTheHandPoints", 0},
                                         SkipCase{"DuringTheDragHint", 1}),
                         [](const testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

struct EndCase {
    const char* button;
    const char* scene;
};
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.button; }

class TutorialEndTest : public TutorialSceneTest, public testing::WithParamInterface<EndCase> {
protected:
    void PlayThrough() {
        Open();
        const int steps = static_cast<int>(Panel()->Info()->Steps().size());
        for (int step = 0; step < steps; ++step) {
            ASSERT_TRUE(FramesUntil([&] { return Step() == step && HandPoint(); }));
            if (ActionOf(step).GetActionType() == ActionType::Drag) DragAsShown();
            else TapAsShown();
        }
        // Waits for the Show state and not just for a visible panel, so the buttons are tapped
        // after the panel has finished opening. A failed ASSERT in here leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(FramesUntil([&] { return CompleteShowing() && Manager()->CompletePanel()->CurrentShowState() ==
                                                                      Game::ShowState::Show; }));
    }
};

TEST_P(TutorialEndTest, TheCompletionPanelLeadsToTheGameOrTheTutorialAgain) {
    PlayThrough();
    ASSERT_TRUE(TapButton(GetParam().button));
    // The first load is the one made by Open, so the second is the one the button caused.
    ASSERT_TRUE(FramesUntil([&] { return loads.size() == 2; }, 300));
    EXPECT_EQ(loads.back(), GetParam().scene);
    Frames(2);
    if (std::string(GetParam().scene) == "Main") {
        ASSERT_TRUE(MyGame::GameManager::GetLoadGameData().has_value());
        EXPECT_LE(MyGame::GameManager::GetLoadGameData()->Level, 0);
        // No progress was stored before this run, so the key would exist only if finishing the
        // tutorial had written it.
        EXPECT_FALSE(Game::PrefManager::HasKey("CompletedLevel")) << "the tutorial is not a level";
        return;
    }
    // Played again from its first step on an empty board.
    ASSERT_NE(Manager(), nullptr);
    // -1 means that no step has begun yet; the reloaded panel must not carry on from the index of
    // the finished run.
    EXPECT_EQ(Step(), -1);
    ASSERT_TRUE(FramesUntil([&] { return HandPoint().has_value(); }));
    EXPECT_EQ(Step(), 0);
    // The first shipped step is a tap, so the hand has to begin at the holder and not at a number
    // in the pool.
    EXPECT_TRUE(Near(*HandPoint(), HolderPixel(ActionOf(0).Target())));
    for (const auto& h : Panel()->Info()->GetPuzzleInfo().holders) {
        // Only the blanks must be empty again, as the given cells bring their numbers with them.
        if (!h.isFixed) {
            EXPECT_EQ(ValueAt(h.coordinate), "");
        }
    }
    EXPECT_FALSE(CompleteShowing());
}

INSTANTIATE_TEST_SUITE_P(Buttons, TutorialEndTest,
                         testing::Values(EndCase{"Restart", "Tutorial"}, EndCase{"Continue", "Main"}),
                         [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.button); });

TEST_F(TutorialSceneTest, WithoutItsScriptTheTutorialGoesOnToTheGame) {
    // Names a file that is not there. It is set before Open, when the base fixture has already
    // emptied the asset cache, so no earlier script can step in.
    platform::Assets::SetOverride(TutorialInfo::ASSET_NAME,
                                  std::filesystem::temp_directory_path() /
                                      ("sumweave-no-tutorial-" + std::to_string(::getpid()) + ".json"));
    Open();
    ASSERT_TRUE(FramesUntil([&] { return SceneManager::ActiveSceneName() == "Main"; }, 300));
    // The scene change must not lead to a second report of the same missing script.
    EXPECT_EQ(log.Texts(platform::LogLevel::Error).size(), 1u);
}

TEST_F(TutorialSceneTest, ADragOfANumberThePoolLacksIsReportedAndTheNextStepFollows) {
    // Index 1 is the shipped drag step. Its number is changed to one the pool does not offer, so
    // there is nowhere for the drag to start.
    UseEditedScript([](TutorialInfo& script) { script._steps[1]._actions[0]._value = "9"; });
    Open();
    TapAsShown();
    // Only the first step was played, so reaching index 2 shows that the faulty one was passed
    // over without any input.
    ASSERT_TRUE(FramesUntil([&] { return Step() == 2 && HandPoint(); }));
    const auto errors = log.Texts(platform::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The message counts steps from 1, so index 1 is reported as step 2.
    EXPECT_NE(errors[0].find("Tutorial step 2"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"9\""), std::string::npos) << errors[0];
}

TEST_F(TutorialSceneTest, ATapOfANumberThePoolLacksEndsOnceTheHolderIsTapped) {
    UseEditedScript([](TutorialInfo& script) { script._steps[0]._actions[0]._value = "9"; });
    Open();
    // One tap on the holder is all the player can do, as there is no number to tap afterwards.
    Tap(WaitForHand());
    ASSERT_TRUE(FramesUntil([&] { return Step() == 1 && HandPoint(); }, 120));
    // Unlike the drag, a tap hint with a missing number ends quietly, since its first half could
    // still be shown.
    EXPECT_EQ(log.Texts(platform::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(TutorialSceneTest, AStepWithoutActionsOnlyChangesTheTexts) {
    UseEditedScript([](TutorialInfo& script) {
        // Only the title is set, so the step has no actions and nothing for the hand to point at.
        // Inserted at the front, it moves the shipped first step to index 1.
        TutorialInfo::TutorialStep hello;
        hello._title = "Hello";
        script._steps.insert(script._steps.begin(), hello);
    });
    Open();
    const Vector2 shown = WaitForHand();
    // The hand appears without any input, so step 0 has ended by itself.
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(Near(shown, HolderPixel(ActionOf(1).Target())));
    Seconds(0.5f);
    // After the texts have had time to change, the title must be that of step 1 and not the
    // "Hello" before it.
    EXPECT_EQ(Panel()->TitleText()->GetText(), Panel()->Info()->Steps()[1]->Title());
}

struct SoundCase {
    bool soundEffects;
    bool olderFlag;
    // How often the completion sound should be heard: once with both switches on, otherwise not at
    // all.
    int plays;
};
void PrintTo(const SoundCase& c, std::ostream* out) {
    *out << "sound effects " << (c.soundEffects ? "on" : "off") << ", older flag " << (c.olderFlag ? "on" : "off");
}

class TutorialSoundTest : public TutorialSceneTest, public testing::WithParamInterface<SoundCase> {};

TEST_P(TutorialSoundTest, TheCompletionSoundNeedsBothSoundSwitches) {
    Tovak::Audio::AudioSettings::SetEnable(Tovak::Audio::AudioType::SoundEffect, GetParam().soundEffects);
    Game::AudioManager::SetIsSoundEnable(GetParam().olderFlag);
    // Without steps the tutorial goes straight to its completion panel, so the sound can be tested
    // with no gestures.
    UseEditedScript([](TutorialInfo& script) { script._steps.clear(); });
    Open();
    ASSERT_TRUE(FramesUntil([&] { return CompleteShowing(); }, 120));
    EXPECT_EQ(PlaysOf("TUTORIAL_COMPLETE", Game::Tutorial::UIManager::COMPLETE_VOLUME), GetParam().plays);
}

// Each switch is turned off alone, which shows that either one is enough to silence the sound.
INSTANTIATE_TEST_SUITE_P(Switches, TutorialSoundTest,
                         testing::Values(SoundCase{true, true, 1}, SoundCase{false, true, 0}, SoundCase{true, false, 0}));

} // namespace
} // namespace tutorial_test
