/*
 * Plays whole levels and checks what happens around their completion: the board shrinks, the level
 * complete panel shows, the next level loads and the board grows back. Tests start the game
 * through the level fixture, solve the board and then advance time, reading the results from the
 * panel, the level manager, the ad provider and the audio history. The waits follow the length of
 * that sequence, about 1.6 s in all. Restart and the tutorial button are checked at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/AudioSettings.h"
#include "LevelFlowTest.h"
#include "platform/media/AudioDevice.h"
#include "state/PrefManager.h"

using flow_test::LevelFlowTest;

namespace {

class UIManagerTest : public LevelFlowTest {
protected:
    // Gives the level complete panel an effect point and two factories that create plainly named
    // objects, so that effects can be counted by name.
    void StartWithEffects() {
        StartGame();
        auto* point = platform::GameObject::Create("EffectPoint", levelComplete->GetGameObject());
        levelComplete->SetEffectPoint(point->Transform());
        levelComplete->SetWinEffect([](platform::GameObject* parent) {
            return platform::GameObject::Create("WinParticles", parent);
        });
        levelComplete->SetWinToast([](platform::GameObject* parent) {
            return platform::GameObject::Create("WinCaption", parent);
        });
    }
    float BoardScale() const { return board.grid->Transform()->LocalScale().x; }
    // Skips objects that are no longer alive, so effects destroyed earlier do not add to the
    // count.
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (auto* go : engine->AllObjects())
            if (go->IsAlive() && go->Name() == name) ++n;
        return n;
    }
    // Counts the completion sounds since the history was last cleared and checks the volume of
    // each on the way.
    int LevelCompleteSounds() const {
        int n = 0;
        for (const auto& played : platform::AudioDevice::Current().History())
            if (played.clip == "LEVEL_COMPLETE") {
                EXPECT_FLOAT_EQ(played.volume, 0.35f);
                ++n;
            }
        return n;
    }
};

TEST_F(UIManagerTest, TheLevelCompleteSequenceShrinksShowsLoadsTheNextLevelAndGrowsBack) {
    StartWithEffects();
    SolveBoard();
    ASSERT_EQ(levels->CurrentState(), LevelManager::State::Over);
    const double completedAt = engine->TimeSinceStart();
    // -1 means not seen yet; each moment is recorded once, at the first frame that shows it.
    double shownAt = -1, loadedAt = -1, grownAt = -1;
    float smallest = 1;
    // The sequence needs about 0.45 + 1.0 + 0.17 = 1.62 s, so three seconds leave room for a late
    // step.
    while (engine->TimeSinceStart() - completedAt < 3) {
        Frames(1);
        smallest = std::min(smallest, BoardScale());
        if (shownAt < 0 && levelComplete->Showing()) {
            shownAt = engine->TimeSinceStart();
            // The shrink has to be finished by the time the panel appears.
            EXPECT_NEAR(BoardScale(), 0.8f, 1e-4);
            EXPECT_EQ(CountNamed("WinCaption"), 1);
            EXPECT_EQ(CountNamed("WinParticles"), 1);
        }
        if (loadedAt < 0 && levels->Level() == 2) {
            loadedAt = engine->TimeSinceStart();
            EXPECT_EQ(levels->CurrentState(), LevelManager::State::Playing);
            EXPECT_FALSE(levelComplete->Showing());
        }
        // The scale is also 1 before the shrink, so growing back only counts once the next level
        // has loaded.
        if (loadedAt > 0 && grownAt < 0 && BoardScale() == 1) grownAt = engine->TimeSinceStart();
    }
    EXPECT_NEAR(smallest, 0.8f, 1e-4);
    // 0.2 s wait, a quarter-second shrink, the panel up for a second, a sixth of a second to grow.
    EXPECT_NEAR(shownAt - completedAt, 0.45, 0.05);
    EXPECT_NEAR(loadedAt - shownAt, 1.0, 0.05);
    EXPECT_NEAR(grownAt - loadedAt, 1.0 / 6, 0.05);
    EXPECT_FALSE(ui->LevelCompleteRunning());
    EXPECT_EQ(LevelManager::CompletedLevel(), 1);
}

TEST_F(UIManagerTest, ARepeatedCompletionDuringTheSequenceLoadsOnlyOneLevelAhead) {
    StartGame();
    SolveBoard();
    Frames(5);
    // A second completion arrives while the first sequence is still running; two sequences would
    // end on level 3.
    levels->ControllerOnCompleted();
    Seconds(3);
    EXPECT_EQ(levels->Level(), 2);
}

TEST_F(UIManagerTest, MovingOnDuringTheSequenceIsNotFollowedByAnotherLevel) {
    StartGame();
    SolveBoard();
    Frames(5);
    // The player moves on to level 2 by hand. The pending sequence must not add another level, and
    // the board must still return to full size.
    panel->NextLevel();
    ASSERT_EQ(levels->Level(), 2);
    Seconds(3);
    EXPECT_EQ(levels->Level(), 2);
    EXPECT_NEAR(BoardScale(), 1, 1e-4);
}

TEST_F(UIManagerTest, WinParticlesFollowTheirPreset) {
    for (bool particles : {true, false}) {
        bools->Set("LC_WIN_PARTICLES", particles);
        StartWithEffects();
        SolveBoard();
        // The panel appears after about 0.45 s and stays for a second, so 0.6 s falls while it is
        // up.
        Seconds(0.6f);
        ASSERT_TRUE(levelComplete->Showing());
        // The second round starts the game again and expects no particles, so those of the first
        // round must not linger.
        EXPECT_EQ(CountNamed("WinParticles"), particles ? 1 : 0);
        EXPECT_EQ(CountNamed("WinCaption"), 1);
    }
}

TEST_F(UIManagerTest, TheLevelCompleteSoundNeedsBothSoundSwitchesOn) {
    struct Case {
        bool soundEffects;
        bool olderFlag;
        int sounds;
    };
    // Either switch alone is enough to silence the sound.
    const std::vector<Case> cases{{true, true, 1}, {false, true, 0}, {true, false, 0}};
    for (const auto& c : cases) {
        Tovak::Audio::AudioSettings::SetEnable(Tovak::Audio::AudioType::SoundEffect, c.soundEffects);
        Game::AudioManager::SetIsSoundEnable(c.olderFlag);
        platform::AudioDevice::Current().ClearHistory();
        StartGame();
        SolveBoard();
        Seconds(0.6f);
        EXPECT_EQ(LevelCompleteSounds(), c.sounds) << c.soundEffects << c.olderFlag;
    }
}

TEST_F(UIManagerTest, EachFinishedLevelTakesOnePacingStepAndShowsAnInterstitialWhenDue) {
    provider->interstitial = true;
    // With one pass left, the first finished level uses it up (1 to 0) without an ad, and the
    // second one shows the interstitial.
    Game::PrefManager::SetInt("AdsPassLeftCount", 1);
    StartGame();
    SolveBoard();
    Seconds(2);
    EXPECT_EQ(provider->interstitialShows, 0);
    EXPECT_EQ(Game::PrefManager::GetInt("AdsPassLeftCount"), 0);
    SolveBoard();
    Seconds(2);
    EXPECT_EQ(provider->interstitialShows, 1);
    EXPECT_EQ(levels->Level(), 3);
}

TEST_F(UIManagerTest, RestartReloadsTheCurrentLevelAtOnceOrAfterAConfirmation) {
    for (bool confirm : {false, true}) {
        bools->Set("POPUP_RESTART", confirm);
        LevelManager::SetCompletedLevel(3);
        // Level 2 is requested while level 3 is already completed, so a restart that followed
        // progress instead of the current level would be noticed.
        MyGame::GameManager::SetLoadGameData(LoadGameData{2});
        StartGame();
        const int buildsBefore = builds;
        more->OnClickRestart();
        auto& popUp = Game::SharedUIManager::GetPopUpPanel();
        EXPECT_EQ(popUp.Showing(), confirm);
        if (confirm) {
            EXPECT_EQ(popUp.TitleText(), "Continue?");
            EXPECT_EQ(popUp.MessageText(), "The score will be lost when restart. Do you want to continue?");
            Seconds(1.5f);
            // As long as the question is open, nothing is rebuilt.
            EXPECT_EQ(builds, buildsBefore);
            // The second button is the one that confirms, and its callback carries out the
            // restart.
            popUp.MViewModel().Buttons[1].Callback();
        }
        Seconds(1.5f);
        EXPECT_EQ(builds, buildsBefore + 1);
        EXPECT_EQ(levels->Level(), 2);
        EXPECT_EQ(MyGame::GameManager::GetLoadGameData()->Level, 2);
    }
}

TEST_F(UIManagerTest, TheTutorialButtonLoadsTheTutorialScene) {
    int tutorials = 0;
    // This registration only counts loads, so the test needs none of the real tutorial's objects.
    platform::SceneManager::Register("Tutorial", 2, [&] { ++tutorials; });
    StartGame();
    more->OnClickTutorial();
    Seconds(1);
    EXPECT_EQ(tutorials, 1);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Tutorial");
}

} // namespace
